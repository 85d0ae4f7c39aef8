#!/bin/bash
# Fails when a source file includes from a layer above its own, or when the core includes Qt.
# Layers, lowest first: core/base; core/store; core/session, core/test and core/progress; gui/kit
# and the teacher's database (gui/classdb); the windows (gui/screens, gui/testwin, gui/results,
# gui/classview); main.cpp and class_main.cpp.
set -u
cd "$(dirname "$0")/../src"

level() {
    case "$1" in
        core/base/*) echo 0 ;;
        core/store/*) echo 1 ;;
        core/session/* | core/test/* | core/progress/*) echo 2 ;;
        gui/kit/* | gui/classdb/*) echo 3 ;;
        gui/screens/* | gui/testwin/* | gui/results/* | gui/classview/*) echo 4 ;;
        main.cpp | class_main.cpp) echo 5 ;;
        *) echo unknown ;;
    esac
}

faults=0
while IFS= read -r file; do
    own=$(level "$file")
    if [ "$own" = unknown ]; then
        echo "$file: not in a layer folder"
        faults=$((faults + 1))
        continue
    fi
    while IFS= read -r included; do
        theirs=$(level "$included")
        if [ "$theirs" = unknown ] || [ "$theirs" -gt "$own" ]; then
            echo "$file: includes $included from a layer above it"
            faults=$((faults + 1))
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    if [ "$own" -le 2 ] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
        echo "$file: the core includes Qt"
        faults=$((faults + 1))
    fi
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##' | sort)

if [ "$faults" -gt 0 ]; then
    echo "check-layers: $faults include(s) point the wrong way" >&2
    exit 1
fi
echo "check-layers: every include points down"
