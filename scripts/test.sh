#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL on loopback with
# two databases and their private ODBC data sources, "Tavrin" (screening) and
# "Melvo" (hospital records), and runs every test: on SQLite, on PostgreSQL and
# through ODBC. The server is stopped on exit, also on failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/deps.sh"
install_deps test
build_tree "$top"

pgbin=/usr/lib/postgresql/15/bin
work=$(mktemp -d /tmp/tamberlo-test.XXXXXX)
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
[ "$(id -u)" -eq 0 ] && chown postgres "$work"

stop() {
  as_pg "$pgbin/pg_ctl" -D "$work/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT

port=$(( 20000 + RANDOM % 20000 ))
# Characters that must survive every layer: the ODBC path braces them.
password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=');x}y"
as_pg "$pgbin/initdb" -D "$work/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
  --no-sync >/dev/null
as_pg "$pgbin/pg_ctl" -D "$work/data" -w -l "$work/server.log" \
  -o "-p $port -c listen_addresses=127.0.0.1 -k $work -c fsync=off -c max_connections=200" start >/dev/null
as_pg psql -h "$work" -p "$port" -U postgres -q -v ON_ERROR_STOP=1 \
  -c "CREATE ROLE tamberlo LOGIN PASSWORD '$password'" \
  -c "CREATE DATABASE tamberlo_test OWNER tamberlo" \
  -c "CREATE DATABASE tamberlo_hospital OWNER tamberlo"

odbcdrivers=/usr/lib/$(gcc -dumpmachine)/odbc
cat > "$work/odbcinst.ini" <<INI
[PostgreSQL Unicode]
Driver=$odbcdrivers/psqlodbcw.so
INI
cat > "$work/odbc.ini" <<INI
[Tavrin]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=tamberlo_test

[Melvo]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=tamberlo_hospital
INI

export ODBCSYSINI="$work" ODBCINI="$work/odbc.ini"
export TAMBERLO_TEST_ODBC_DSN=Tavrin TAMBERLO_TEST_ODBC_HOSPITAL_DSN=Melvo
export TAMBERLO_TEST_PG_HOST=127.0.0.1 TAMBERLO_TEST_PG_PORT=$port TAMBERLO_TEST_PG_USER=tamberlo
export TAMBERLO_TEST_PG_PASSWORD=$password TAMBERLO_TEST_PG_DB=tamberlo_test
export TAMBERLO_TEST_REQUIRE_PG=1 QT_QPA_PLATFORM=offscreen
ctest --test-dir "$top/build" --output-on-failure -j "$(nproc)" "$@"
