#!/usr/bin/env bash
# The folders are layers: a file may include only its own folder and the folders that its folder's
# README names on its first line, "Depends on: `a/`, `b/`...". A test folder tests/X follows folder X (and may
# use tests/support); tests/support follows screens/. Prints each include that points elsewhere, with
# its file and line. One grep reads every include and one awk judges them all.
# Usage: layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

layers=(base toolkit state assets game highscores screens app)
bad=0

# "FOLDER ALLOWED..." lines: each folder checked, then the folders its files may include.
rules=""
declare -A names # layer -> itself and the layers its README names
for layer in "${layers[@]}"; do
    readme=$layer/README.md
    line=""
    [ -f "$readme" ] && IFS= read -r line <"$readme"
    if [[ $line != "Depends on:"* ]]; then
        [ -f "$readme" ] && echo "$readme:1: the first line must be \"Depends on: ...\"" || echo "$readme: missing"
        bad=1
        continue
    fi
    # The folders are named as `folder/`; anything else on the line is comment.
    allowed=$layer
    rest=$line
    while [[ $rest =~ \`([a-z]*)/\`(.*) ]]; do
        for l in "${layers[@]}"; do
            [ "$l" = "${BASH_REMATCH[1]}" ] && allowed+=" $l"
        done
        rest=${BASH_REMATCH[2]}
    done
    names[$layer]=$allowed
    rules+="$layer $allowed"$'\n'
    rules+="tests/$layer $allowed tests/$layer tests/support"$'\n'
done
[ -n "${names[screens]:-}" ] && rules+="tests/support ${names[screens]} tests/support"$'\n'

folders=()
for layer in "${layers[@]}"; do
    [ -d "$layer" ] || { echo "$layer/: missing"; bad=1; continue; }
    folders+=("$layer")
    [ -d "tests/$layer" ] && folders+=("tests/$layer")
done
[ -d tests/support ] && folders+=(tests/support)

out=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${folders[@]}" |
    awk -v rules="$rules" -v layers="${layers[*]}" '
        BEGIN {
            n = split(rules, lines, "\n")
            for (i = 1; i <= n; i++) {
                k = split(lines[i], w, " ")
                if (k == 0) continue
                checked[w[1]] = 1
                for (j = 2; j <= k; j++) ok[w[1], w[j]] = 1
            }
            split(layers, ls, " ")
            for (i in ls) layer[ls[i]] = 1
        }
        {
            # file:line:text; a file name holds no colon here.
            file = $0; sub(/:.*/, "", file)
            rest = substr($0, length(file) + 2)
            num = rest; sub(/:.*/, "", num)
            inc = rest
            sub(/^[^"]*"/, "", inc)
            sub(/".*/, "", inc)
            split(file, parts, "/")
            folder = parts[1] == "tests" ? parts[1] "/" parts[2] : parts[1]
            if (!(folder in checked)) next
            if (index(inc, "/") == 0) next # a file beside this one
            split(inc, top, "/")
            if (top[1] == "tests") target = "tests/" top[2]
            else if (top[1] in layer) target = top[1]
            else next # a system or library header
            if ((folder, target) in ok) next
            owner = folder; sub(/^tests\//, "", owner)
            if (owner == "support") owner = "screens"
            printf "%s:%s: includes \"%s\", but %s/README.md does not name %s/\n", file, num, inc, owner, top[1]
        }')
if [ -n "$out" ]; then
    printf '%s\n' "$out"
    bad=1
fi
[ $bad -eq 0 ] && echo "every include points to its own folder or one that its README names"
exit $bad
