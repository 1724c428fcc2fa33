#!/usr/bin/env bash
# The folders are layers: a file may include only its own folder and the folders that its folder's
# README names on its first line, "Depends on: `a/`, `b/`...". A test folder tests/X follows folder X (and may
# use tests/support). Prints each include that points elsewhere, with its file and line.
# Usage: layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

layers=(toolkit state assets game highscores screens app)
is_layer() { local l; for l in "${layers[@]}"; do [ "$l" = "$1" ] && return 0; done; return 1; }

# The folders a folder may include: itself and its README's "Depends on:" list.
allowed_for() { # FOLDER
    local readme="$1/README.md" line
    [ -f "$readme" ] || { echo "$readme: missing" >&2; return 1; }
    line=$(head -n 1 "$readme")
    case $line in
    "Depends on:"*) ;;
    *) echo "$readme:1: the first line must be \"Depends on: ...\"" >&2; return 1 ;;
    esac
    printf '%s\n' "$1"
    # The folders are named as `folder/`; anything else on the line is comment.
    grep -o '`[a-z]*/`' <<<"$line" | tr -d '`/' | while read -r w; do
        is_layer "$w" && printf '%s\n' "$w"
    done
    return 0
}

bad=0
check_folder() { # FOLDER LAYER [EXTRA...]
    local folder=$1 layer=$2; shift 2
    local allowed
    allowed=$(allowed_for "$layer") || { bad=1; return; }
    allowed+=$'\n'$(printf '%s\n' "$@")
    local file line num inc top
    while IFS=: read -r file num line; do
        inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
        top=${inc%%/*}
        [ "$top" = "$inc" ] && continue # a file beside this one
        if [ "$top" = tests ]; then
            local sub=${inc#tests/}; sub=${sub%%/*}
            grep -qx "tests/$sub" <<<"$allowed" && continue
        else
            is_layer "$top" || continue # a system or library header
            grep -qx "$top" <<<"$allowed" && continue
        fi
        echo "$file:$num: includes \"$inc\", but $layer/README.md does not name $top/"
        bad=1
    done < <(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" || true)
}

for layer in "${layers[@]}"; do
    [ -d "$layer" ] || { echo "$layer/: missing"; bad=1; continue; }
    check_folder "$layer" "$layer"
    [ -d "tests/$layer" ] && check_folder "tests/$layer" "$layer" "tests/$layer" tests/support
done
[ -d tests/support ] && check_folder tests/support screens tests/support
[ $bad -eq 0 ] && echo "every include points to its own folder or one that its README names"
exit $bad
