#!/usr/bin/env bash
# Configures and builds the sources for one architecture, as every command
# and the reproducibility check build them:
#
#   scripts/build.sh ARCH [BUILD_DIR] [--source DIR] [--target NAME]... [-DNAME=VALUE]...
#
# ARCH is i686 or x86_64; BUILD_DIR defaults to build/ARCH; DIR, the sources,
# to this repository, and the toolchain file is the one in them. Without
# --target everything is built. The -D options go to cmake after the
# project's own, so they may override them. cmake's configure output is
# dropped, its errors are not; the build's output goes to stdout.
#
# Release, and a fixed locale for the compiler's messages and sorting: the
# same sources give the same Hoza.exe, byte for byte, in any folder.
set -euo pipefail

usage() {
    echo "usage: scripts/build.sh ARCH [BUILD_DIR] [--source DIR] [--target NAME]... [-DNAME=VALUE]..." >&2
    exit 2
}

[ $# -ge 1 ] || usage
arch=$1; shift
case $arch in i686 | x86_64) ;; *) usage ;; esac

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=
targets=()
defines=()
while [ $# -gt 0 ]; do
    case $1 in
        --source) [ $# -ge 2 ] || usage; source_dir=$2; shift 2 ;;
        --target) [ $# -ge 2 ] || usage; targets+=(--target "$2"); shift 2 ;;
        -D?*) defines+=("$1"); shift ;;
        -*) usage ;;
        *) [ -z "$build_dir" ] || usage; build_dir=$1; shift ;;
    esac
done
build_dir=${build_dir:-$source_dir/build/$arch}

export LC_ALL=C.UTF-8
cmake --no-warn-unused-cli -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-$arch.cmake" "${defines[@]}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
