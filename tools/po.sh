#!/usr/bin/env bash
# The translations: po/gemfall.pot (every text a player reads, English) and one catalog per
# language, po/<code>.po, with the English text as the key.
#   tools/po.sh update    extract the texts from src/ and levels/, merge them into every catalog
#   tools/po.sh check     list what each catalog leaves untranslated or fuzzy (exit 1 if any)
#                         and let msgfmt check the placeholders and plural forms
#   tools/po.sh font      make the CJK font subsets of fonts/ from the catalogs (tools/cjkfont.py)
# Texts are found in calls of tr, trc, trf, trn and N_ / NC_ (see src/platform/i18n/Translate.h)
# and in the level files' intro texts (tools/levelpot.py). Needs Debian's gettext (installed
# here when missing, as root).
set -euo pipefail
cd "$(dirname "$0")/.."

LANGS=(es pt_BR fr de it ru tr pl id ja ko zh_CN)

# shellcheck source=need.sh
source tools/need.sh

extract() {
  need gettext xgettext
  local tmp
  tmp=$(mktemp -d)
  # Sorted file names, so that the template does not change when nothing in it did.
  # The level editor is a designer's tool in English: not extracted.
  find src -path src/editor -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort >"$tmp/files"
  xgettext --from-code=UTF-8 --language=C++ --files-from="$tmp/files" --output="$tmp/code.pot" \
    --keyword= --keyword=tr --keyword=trc:1c,2 --keyword=trf --keyword=trn:1,2 --keyword=trp:1,2 --keyword=N_ --keyword=NC_:1c,2 \
    --keyword=label:3 --keyword=title:3 --keyword=button:6 --keyword=ink:3 --keyword=translated:2 \
    --flag=trf:1:c-format --flag=trn:1:c-format --flag=trn:2:c-format --flag=trp:1:c-format --flag=trp:2:c-format \
    --add-comments=TRANSLATORS: --no-wrap --sort-by-file --package-name=Gemfall --package-version=0.1 \
    --msgid-bugs-address="" --copyright-holder="" --foreign-user 2>&1 | grep -v "Empty msgid\|reserved by GNU\|meta information\|msgid-bugs-address\|Makevars\|MSGID_BUGS\|specify an" >&2 || true
  /usr/bin/python3 tools/levelpot.py levels >"$tmp/levels.pot"
  msgcat --use-first --no-wrap "$tmp/code.pot" "$tmp/levels.pot" -o "$tmp/joined.pot"
  # Texts the UI builders were given that hold no letter (numbers, "<") are not for translators.
  msggrep --invert-match --no-wrap -K -E -e '^[^A-Za-z]*$' "$tmp/joined.pot" -o "$tmp/worded.pot"
  msggrep --no-wrap -J -E -e '.' "$tmp/joined.pot" -o "$tmp/context.pot"  # those with a context stay
  msgcat --use-first --no-wrap "$tmp/worded.pot" "$tmp/context.pot" -o "$tmp/all.pot"
  # The header's date changes on every run: keep the old template if nothing else did.
  if [ -f po/gemfall.pot ] && diff -q <(grep -v '^"POT-Creation-Date' "$tmp/all.pot") <(grep -v '^"POT-Creation-Date' po/gemfall.pot) >/dev/null; then
    echo "po: po/gemfall.pot unchanged"
  else
    cp "$tmp/all.pot" po/gemfall.pot
    echo "po: po/gemfall.pot has $(grep -c '^msgid ' po/gemfall.pot) texts (the header among them)"
  fi
  rm -rf "$tmp"
}

merge() {
  need gettext msgmerge
  local l
  for l in "${LANGS[@]}"; do
    if [ ! -f "po/$l.po" ]; then
      msginit --no-translator --no-wrap --locale="$l.UTF-8" --input=po/gemfall.pot --output-file="po/$l.po" >/dev/null 2>&1
    fi
    # No fuzzy matching: a guess would show a wrong text until someone looked at it.
    msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "po/$l.po" po/gemfall.pot
    # Obsolete entries stay out of the catalogs.
    msgattrib --no-obsolete --no-wrap -o "po/$l.po" "po/$l.po"
  done
}

check() {
  need gettext msgfmt
  local l bad=0 n
  for l in "${LANGS[@]}"; do
    if [ ! -f "po/$l.po" ]; then
      echo "po/$l.po: missing"
      bad=1
      continue
    fi
    msgfmt --check --statistics -o /dev/null "po/$l.po" 2>&1 | sed "s|^|po/$l.po: |" || bad=1
    n=$( (msgattrib --untranslated --no-wrap "po/$l.po"; msgattrib --only-fuzzy --no-wrap "po/$l.po") | grep -c '^msgid ' || true)
    if [ "$n" -gt 0 ]; then
      echo "po/$l.po: untranslated or fuzzy:"
      (msgattrib --untranslated --no-wrap "po/$l.po"; msgattrib --only-fuzzy --no-wrap "po/$l.po") |
        grep '^msgid ' | grep -v '^msgid ""$' | sed 's/^msgid /  /'
      bad=1
    fi
  done
  [ "$bad" -eq 0 ] && echo "po: every catalog is complete"
  return "$bad"
}

case "${1:-}" in
  update) extract; merge ;;
  extract) extract ;;
  merge) merge ;;
  check) check ;;
  font) /usr/bin/python3 tools/cjkfont.py ;;
  *) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
