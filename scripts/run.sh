#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the player.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
exec build-run/app/torvel
