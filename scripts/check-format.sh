#!/usr/bin/env bash
# Fails when a C or C++ file of the repository drifts from .clang-format and names the files that
# do. Mend them with: git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format -i
set -u
cd "$(dirname "$0")/.." || exit 2
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
    echo "check-format: these files differ from .clang-format:" >&2
    grep -oE '^[^:]+\.(c|cpp|h)' <<<"$report" | sort -u >&2
    exit 1
fi
