#!/usr/bin/env bash
# Installs what is missing, builds the program and the admin tool (the tests are
# built by test.sh), and starts Tamberlo on the embedded database. The first
# start creates the databases and asks for the first administrator in a window
# (or takes TAMBERLO_ADMIN_USER / TAMBERLO_ADMIN_PASSWORD). Arguments go to the
# program, e.g. --settings FILE.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/deps.sh"
install_deps run
build_tree "$top" tamberlo tamberlo-admin

# A launcher in the desktop's application menu, for the user who runs this.
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
sed -e "s|@PROGRAM@|$top/build/src/tamberlo|" -e "s|@ICON@|$top/data/tamberlo.svg|" \
  "$top/data/tamberlo.desktop.in" > "$apps/tamberlo.desktop"

exec "$top/build/src/tamberlo" "$@"
