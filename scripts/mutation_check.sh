#!/usr/bin/env bash
# Puts small deliberate faults (scripts/mutation_faults.txt) into a copy of the committed tree,
# one at a time, builds the copy and runs the tests that should notice each fault, and tells
# which faults the tests let pass. The tree itself is never touched.
#
#   scripts/mutation_check.sh [-f FAULTS] [-k] [-n] [ID...]
#
# -f  another faults table; -k  keep the copy (its path is printed); -n  only check that every
# fault still applies to the code, building nothing. IDs pick some faults.
# MUTATION_REV names the commit to copy (HEAD by default); MUTATION_DIR, see below.
set -euo pipefail

repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
faults="$repo/scripts/mutation_faults.txt"
keep=0
dry=0
while getopts "f:kn" opt; do
  case $opt in
    f) faults=$(realpath "$OPTARG") ;;
    k) keep=1 ;;
    n) dry=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
wanted=("$@")

# MUTATION_DIR reuses the copy and the build a kept run left there (and keeps them again).
if [ -n "${MUTATION_DIR:-}" ]; then
  work=$MUTATION_DIR
  keep=1
  rm -rf "$work/src"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/torvel-mutants.XXXXXX")
fi
cleanup() { [ "$keep" = 1 ] && echo "copy kept in $work" || rm -rf "$work"; }
trap cleanup EXIT
src="$work/src"
build="$work/build"
mkdir -p "$src"
git -C "$repo" archive "${MUTATION_REV:-HEAD}" | tar -x -C "$src"

# The faults, as parallel arrays; a pair's texts keep \n for the substitution to expand.
ids=() labels=() what=() files=() edits=()
parse() {
  local line id="" n=-1
  while IFS= read -r line || [ -n "$line" ]; do
    case $line in
      "#"* | "") continue ;;
      "fault "*)
        read -r _ id label <<<"$line"
        n=$((n + 1))
        ids[n]=$id labels[n]=$label what[n]="" files[n]="" edits[n]=""
        ;;
      "in "*) files[n]=${line#in } ;;
      "- "* | "+ "*) edits[n]+="${line}"$'\x1e' ;;
      *) what[n]=$line ;;
    esac
  done <"$faults"
}
parse

selected() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local w
  for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
  return 1
}

# Applies one fault's find/replace pairs to its file; fails when a text is not there exactly once.
apply() {
  local file="$src/$1" pairs="$2" find="" entry
  local IFS=$'\x1e'
  for entry in $pairs; do
    case $entry in
      "- "*) find=${entry#- } ;;
      "+ "*)
        FIND=$find REPL=${entry#+ } perl -0pi -e '
          BEGIN { ($f, $r) = ($ENV{FIND}, $ENV{REPL}); s/\\n/\n/g for $f, $r; }
          $n = () = /\Q$f\E/g;
          die "found $n times: $ENV{FIND}\n" if $n != 1;
          s/\Q$f\E/$r/;' "$file" || return 1
        ;;
    esac
  done
}

run_tests() {
  ctest --test-dir "$build" -L "$1" --stop-on-failure --timeout 600 -j "$(nproc)" \
    >"$work/ctest.log" 2>&1
}

if [ "$dry" = 1 ]; then
  status=0
  for i in "${!ids[@]}"; do
    selected "${ids[i]}" || continue
    cp -p "$src/${files[i]}" "$work/saved"
    apply "${files[i]}" "${edits[i]}" || { echo "${ids[i]}: does not apply"; status=1; }
    cp -p "$work/saved" "$src/${files[i]}"
  done
  echo "${#ids[@]} faults checked"
  exit $status
fi

echo "Building the copy in $build ..."
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >"$work/build.log" 2>&1 || {
  tail -30 "$work/build.log"
  exit 1
}

# The tests must pass on the sound copy, or no catch would mean anything.
all_labels=$(for i in "${!ids[@]}"; do if selected "${ids[i]}"; then echo "${labels[i]}"; fi; done |
  tr '|' '\n' | sort -u | paste -sd'|')
echo "Sound copy: running $all_labels ..."
if ! run_tests "$all_labels"; then
  tail -30 "$work/ctest.log"
  echo "The tests fail on the sound copy; nothing to measure."
  exit 1
fi

caught=0 slipped=0 broken=0 slips=()
for i in "${!ids[@]}"; do
  selected "${ids[i]}" || continue
  file=${files[i]}
  cp -p "$src/$file" "$work/saved"
  if ! apply "$file" "${edits[i]}"; then
    result="NOT APPLIED (the table no longer matches the code)"
    broken=$((broken + 1))
  elif ! cmake --build "$build" >"$work/build.log" 2>&1; then
    result="does not build"
    broken=$((broken + 1))
  elif run_tests "${labels[i]}"; then
    result="SLIPS THROUGH"
    slipped=$((slipped + 1))
    slips+=("${ids[i]}")
  else
    result="caught by $(sed -n '/The following tests FAILED/{n;p;q}' "$work/ctest.log" |
      sed -E 's/^[[:space:]]*[0-9]+ - //')"
    caught=$((caught + 1))
  fi
  cp -p "$work/saved" "$src/$file"
  touch "$src/$file"
  printf '%-40s %s\n' "${ids[i]}" "$result"
done

total=$((caught + slipped))
echo
echo "caught $caught of $total faults; $slipped slip through; $broken not run"
[ $slipped -gt 0 ] && printf '  slips: %s\n' "${slips[@]}"
exit 0
