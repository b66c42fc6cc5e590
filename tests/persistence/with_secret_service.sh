#!/bin/sh
# Runs a command in a session of its own with a Secret Service keyring, as a desktop session
# has one: a private home (so no keyring of the user is touched) and an unlocked keyring.
# Started by dbus-run-session, which ends the bus and its keyring with the command.
#   with_secret_service.sh KEYRING_DAEMON COMMAND...
set -eu
daemon=$1
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'kavrix-test' | "$daemon" --unlock --components=secrets >/dev/null
"$@"
