#!/usr/bin/env bash
# Runs a command where Wine's 32-bit side can run; test.sh, run.sh and
# bench.sh exec it at their top, before they do anything:
#
#   scripts/i386.sh COMMAND [ARG...]
#
# It sets HOZA_I386 to how 32-bit programs run: native, the kernel runs
# them; qemu, this kernel runs none, so COMMAND runs inside a private user
# and mount namespace whose own binfmt_misc hands them to qemu-i386 (see
# scripts/qemu-i386.sh for where that comes from; nothing outside the
# namespace changes); none, not at all, when the caller set
# HOZA_EMULATE_I386=0 (the benchmark, which would otherwise time the
# emulator). COMMAND is started once, as it is: give its path absolute.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/qemu-i386.sh"

if [ -z "${HOZA_I386:-}" ]; then
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then
        export HOZA_I386=native
    elif [ "${HOZA_EMULATE_I386:-1}" = 0 ]; then
        export HOZA_I386=none
    else
        if [ ! -x "$HOZA_QEMU_I386" ]; then
            echo "this kernel runs no 32-bit code and $HOZA_QEMU_I386 is missing: run scripts/setup.sh" >&2
            exit 1
        fi
        # Inside the namespace this script registers the emulator, then
        # starts COMMAND.
        export HOZA_I386=qemu
        exec unshare --user --map-root-user --mount --fork -- bash "${BASH_SOURCE[0]}" "$@"
    fi
fi
if [ "$HOZA_I386" = qemu ] && [ ! -e /proc/sys/fs/binfmt_misc/hoza-i386 ]; then
    # A binfmt_misc of this namespace's own needs Linux 6.7 or later.
    if ! mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null; then
        echo "cannot mount a private binfmt_misc (it needs Linux 6.7 or later)" >&2
        exit 1
    fi
    # 32-bit little-endian ELF executables and shared objects for i386; F:
    # the interpreter is opened now, so it works in any mount namespace.
    printf '%s' ':hoza-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$HOZA_QEMU_I386"':F' \
        >/proc/sys/fs/binfmt_misc/register
    if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
        echo "Wine's 32-bit loader does not run under $HOZA_QEMU_I386" >&2
        exit 1
    fi
fi
exec "$@"
