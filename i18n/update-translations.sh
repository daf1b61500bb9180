#!/usr/bin/env bash
# Brings the English .ts files up to date with the sources:
#   update-translations.sh LUPDATE SOURCE_DIR OUT_DIR FOLDER...
# One .ts per source folder; new texts arrive unfinished, gone texts are
# dropped, and no source locations are written (they would change with
# every edit). With OUT_DIR other than i18n/en, the committed files are
# copied there first, so the result can be compared with them.
set -euo pipefail
lupdate=$1 source=$2 out=$3
shift 3
folders=("$@")
mkdir -p "$out"
for folder in "${folders[@]}"; do
  committed="$source/i18n/en/$folder.ts"
  target="$out/$folder.ts"
  if [[ "$target" != "$committed" && -f "$committed" ]]; then cp "$committed" "$target"; fi
  "$lupdate" -silent -locations none -no-obsolete -source-language ja -target-language en \
    -extensions cpp,h "$source/$folder" -ts "$target"
done
