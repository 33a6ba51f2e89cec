#!/usr/bin/env bash
# Checks that every source folder includes only folders below it, that logic
# never includes a form (a ui/ header) and that logic never includes Qt.
# The order, lowest first, is the one in README's layout table.
# Usage: scripts/check_layers.sh [source-root]
set -u
root=${1:-$(dirname "$0")/..}
cd "$root/src" || exit 2

layers=(platform common language configdb link forms controlforms display displayobjects report shell app)
rank() {
    local i
    for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
    echo -1
}

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

while IFS= read -r file; do
    folder=${file%%/*}
    own=$(rank "$folder")
    if [ "$own" -lt 0 ]; then
        fault "$file: folder '$folder' has no place in the layer order (add it to scripts/check_layers.sh)"
        continue
    fi
    in_ui=0  # forms and main() may use widgets
    [[ $file == */ui/* || $folder == app ]] && in_ui=1
    while IFS= read -r included; do
        to=${included%%/*}
        [ "$(rank "$to")" -lt 0 ] && continue  # not one of ours
        [ "$(rank "$to")" -gt "$own" ] && fault "$file includes $included, a layer above its own"
        [ $in_ui -eq 0 ] && [[ $included == */ui/* ]] && fault "$file is logic but includes the form header $included"
    done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
    if [ $in_ui -eq 0 ] && grep -qE '^#include <Q' "$file"; then
        fault "$file is logic but includes Qt"
    fi
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

if [ $faults -ne 0 ]; then
    echo "$faults layering fault(s)"
    exit 1
fi
echo "layers: every include runs downwards"
