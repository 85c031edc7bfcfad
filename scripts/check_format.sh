#!/usr/bin/env bash
# Fails, naming each file and line, where a tracked C++ file differs from the repository's
# .clang-format as clang-format 14 reads it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
