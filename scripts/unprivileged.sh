#!/bin/sh
# Runs a command as an unprivileged user (nobody) when started as root, so that file permissions bind it;
# as any other user it runs as that user.
if [ "$(id -u)" = 0 ]; then
  exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
fi
exec "$@"
