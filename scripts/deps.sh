# Installs the Debian packages that are missing. Sourced by run.sh and test.sh.
# usage: install_deps run|test

# fonts-noto-core draws the Indian scripts (Devanagari, Gurmukhi, Gujarati, Bengali,
# Tamil, Telugu, Kannada, Malayalam, Oriya) in which children's names are written,
# and Urdu, in Noto Naskh Arabic.
build_packages="cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql
  libqt6sql6-odbc unixodbc unixodbc-dev fonts-dejavu-core fonts-liberation fonts-noto-core"
test_packages="postgresql-15 odbc-postgresql libsqliteodbc tdsodbc poppler-utils python3-xlrd libfreexl-dev"

install_deps() {
  local wanted="$build_packages"
  [ "$1" = test ] && wanted="$wanted $test_packages"
  local missing=""
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing:$missing"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# usage: build_tree TOP [TARGET...]; builds the named targets, or everything.
build_tree() {
  local top="$1"
  shift
  cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "$top/build" -j "$(nproc)" --target "$@"
  else
    cmake --build "$top/build" -j "$(nproc)"
  fi
}
