#!/usr/bin/env bash
# Formats our C++ sources with the project's .clang-format.
#   scripts/format.sh           rewrites every file that differs
#   scripts/format.sh --check   changes nothing; lists the files that differ, fails if any
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
if [ -n "$mode" ] && [ "$mode" != "--check" ]; then
  echo "usage: scripts/format.sh [--check]" >&2
  exit 2
fi

mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | grep -E '^(app|bench|engine|game|platform|tests|tools)/')

if [ "$mode" != "--check" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

differ=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "format: ${#differ[@]} files differ from .clang-format (scripts/format.sh fixes them):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "format: every file follows .clang-format"
