#!/bin/sh
# Runs a command as an unprivileged user (nobody) when started as root, so that file permissions bind it;
# as any other user it runs as that user. Exits 77 (skipped) when nobody cannot reach the program, as in a
# clone under a private home folder.
if [ "$(id -u)" = 0 ]; then
  if ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$1"; then
    echo "unprivileged: user nobody cannot run $1; skipped" >&2
    exit 77
  fi
  exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
fi
exec "$@"
