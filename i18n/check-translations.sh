#!/usr/bin/env bash
# Fails when the English translation is behind the sources:
#   check-translations.sh LUPDATE SOURCE_DIR FOLDER...
# - a committed en/<folder>.ts differs from what lupdate makes of the sources
#   (a text added, changed or gone without `update_translations`);
# - a text is unfinished (no English yet) or has an empty translation.
set -euo pipefail
lupdate=$1 source=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$(dirname "$0")/update-translations.sh" "$lupdate" "$source" "$scratch" "$@"
status=0
for folder in "$@"; do
  committed="$source/i18n/en/$folder.ts"
  if ! diff -u "$committed" "$scratch/$folder.ts" >"$scratch/$folder.diff"; then
    echo "i18n/en/$folder.ts is not up to date with $folder/ (run the target update_translations):"
    head -40 "$scratch/$folder.diff"
    status=1
  fi
  unfinished=$(grep -c 'type="unfinished"\|<translation></translation>' "$committed" || true)
  if [[ "$unfinished" != 0 ]]; then
    echo "i18n/en/$folder.ts: $unfinished texts without English:"
    grep -B3 'type="unfinished"\|<translation></translation>' "$committed" | grep '<source>' | head -20
    status=1
  fi
done
[[ $status == 0 ]] && echo "every text of $* has its English"
exit $status
