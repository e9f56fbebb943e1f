#!/usr/bin/env bash
# Every text the program says in its own words has a finished Japanese translation, and
# the translation holds none that the program no longer says: lupdate gathers the texts
# from the sources into a copy of the translation file, which must then hold no unfinished
# and no vanished text of the program's own context.
set -euo pipefail
source_dir=$1 lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/translations/trelmo_ja.ts" "$work/check.ts"
"$lupdate" -silent -locations none "$source_dir/src" -ts "$work/check.ts"
/usr/bin/python3 - "$work/check.ts" <<'PY'
import sys
import xml.etree.ElementTree as tree
faults = []
for context in tree.parse(sys.argv[1]).getroot().iter("context"):
    if context.findtext("name") not in ("Trelmo", "TrelmoCommandLine", "TrelmoStats"):
        continue
    for message in context.iter("message"):
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "missing"
        if kind or not (translation.text or "").strip():
            faults.append("%s: %r" % (kind or "empty", message.findtext("source")))
if faults:
    print("translations/trelmo_ja.ts is not complete:")
    print("\n".join(faults))
    sys.exit(1)
print("every text of the program's own has its Japanese translation")
PY
