#!/bin/bash
# Fails when a C++ file does not follow .clang-format; `clang-format -i FILE` mends it.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench tools content \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run -Werror
echo "check-format: every C++ file follows .clang-format"
