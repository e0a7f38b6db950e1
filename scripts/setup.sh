#!/usr/bin/env bash
# Installs whatever the build, the tests and the demo need on Debian 12.
# Safe to run again: it does nothing when everything is there.
set -euo pipefail

SUDO=
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi

packages=(
    cmake make python3 googletest
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
    wine wine32:i386 wine64
    xvfb x11-utils imagemagick fonts-ipafont-gothic fonts-wine locales
    # a Chinese system's own font, with kana too, for the tests in Chinese
    fonts-wqy-microhei
    mecab mecab-ipadic-utf8
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $SUDO dpkg --add-architecture i386
    fi
    $SUDO apt-get update -qq
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes its code page from the locale: 932 from the Japanese one, which
# it also needs to open non-ASCII file names; the tests also run in English
# (1252), Chinese (936) and Korean (949). Installing packages may rebuild the locale
# archive, so they go through locale.gen rather than a one-off localedef.
generate=
for l in ja_JP en_US zh_CN ko_KR; do
    if ! locale -a 2>/dev/null | grep -qix "$l.utf8"; then
        echo "setup: generating the $l.UTF-8 locale"
        grep -qx "$l.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || echo "$l.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
        generate=1
    fi
done
if [ -n "$generate" ]; then
    $SUDO locale-gen >/dev/null
fi

# Wine's 32-bit side needs a kernel that runs 32-bit code, or qemu-i386.
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    source "$(dirname "${BASH_SOURCE[0]}")/qemu-i386.sh"
    hoza_fetch_qemu
fi
