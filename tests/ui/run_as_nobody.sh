#!/usr/bin/env bash
# Runs a test program as the unprivileged user "nobody", with a home folder of its own, so that
# file permissions apply to it. Exit 77 (skipped) when not root or there is no such user.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "not root: nothing to drop"; exit 77; }
id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null || { echo "no user nobody"; exit 77; }
home=$(mktemp -d /tmp/zandrel-nobody-XXXXXX)
trap 'rm -rf "$home"' EXIT
chown nobody "$home"
setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env HOME="$home" XDG_RUNTIME_DIR="$home" TMPDIR=/tmp "$@"
