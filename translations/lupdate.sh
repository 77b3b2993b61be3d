#!/usr/bin/env bash
# Brings a catalogue up to the texts of the program's code: the windows' tr()
# and translate() calls, the command line's QT_TRANSLATE_NOOP marks and the
# core's Translatable() ones. Usage: lupdate.sh LUPDATE SOURCE_DIR CATALOGUE.ts [LUPDATE_OPTION]...
set -euo pipefail
lupdate=$1 source=$2 catalogue=$3
shift 3
# Qt warns, on stderr, under a locale that is not UTF-8 (a bare root's C).
export LC_ALL=C.UTF-8
"$lupdate" -silent -locations none -extensions cpp,h \
  -tr-function-alias QT_TRANSLATE_NOOP+=Translatable \
  -source-language es -target-language en \
  -I "$source" "$@" "$source/core" "$source/ui" -ts "$catalogue"
