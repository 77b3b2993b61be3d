#!/usr/bin/env bash
# Fails, naming the texts, when the English catalogue misses a text of the
# program (a new or changed tr() text), keeps one the program no longer has,
# or when lupdate finds a text it cannot place (tr() in a class without
# Q_OBJECT). lupdate works on a copy; the tree is left as it is.
# Usage: catalogue_complete.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/translations/trozanti_en.ts" "$work/copy.ts"
"$source/translations/lupdate.sh" "$lupdate" "$source" "$work/copy.ts" >"$work/lupdate.log" 2>&1 || {
    cat "$work/lupdate.log" >&2
    echo "lupdate failed" >&2
    exit 1
}
if [ -s "$work/lupdate.log" ]; then
    cat "$work/lupdate.log" >&2
    echo "lupdate has warnings: each text must be translatable where it stands" >&2
    exit 1
fi
python3 - "$work/copy.ts" <<'PY'
import sys, xml.etree.ElementTree as ET
problems = []
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "unfinished"
        if kind == "unfinished":
            problems.append(f"missing from the English catalogue: {name}: {source!r}")
        elif kind in ("vanished", "obsolete"):
            problems.append(f"no longer in the program: {name}: {source!r}")
for line in problems:
    print(line, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
echo "the English catalogue holds every text of the program"
