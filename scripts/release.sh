#!/usr/bin/env bash
# Builds the release package from the committed sources (HEAD) and writes
#   build/release/Hoza-<version>.zip         one folder Hoza-<version>/ with Hoza.exe,
#                                            hoza.ini, readme.txt, 配布する方へ.txt, LICENSE.txt
#   build/release/Hoza-<version>.zip.sha256  its SHA-256, as sha256sum writes it
# The version is the one in CMakeLists.txt. The same commit gives the same
# zip, byte for byte, wherever and whenever it is built. Installs what is
# missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

root=$PWD
release="$root/build/release"
work="$release/work"
rm -rf "$release"
mkdir -p "$work/source"

# Only what is committed goes in; say so when the work tree holds more.
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release: uncommitted changes are left out: the package is built from $commit"
fi
git archive --format=tar "$commit" | tar -x -C "$work/source"
epoch=$(git log -1 --format=%ct "$commit")

echo "== building Hoza.exe (i686, Release) from $commit"
bash "$work/source/scripts/build.sh" i686 "$work/i686" --source "$work/source" --target Hoza \
    -DHOZA_BUILD_TESTS=OFF -DHOZA_BUILD_BENCH=OFF >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/i686/CMakeCache.txt")
if [ -z "$version" ]; then
    echo "release: no project version in $work/i686/CMakeCache.txt" >&2
    exit 1
fi
zip="Hoza-$version.zip"

echo "== packing $zip"
python3 "$work/source/scripts/package.py" --exe "$work/i686/Hoza.exe" --sources "$work/source" \
    --version "$version" --epoch "$epoch" \
    --forbid "$root" --forbid "$work/source" --forbid "$work/i686" \
    --out "$release/$zip"
(cd "$release" && sha256sum "$zip" >"$zip.sha256" && sha256sum --quiet -c "$zip.sha256")
rm -rf "$work"

echo "== build/release/$zip"
echo "== build/release/$zip.sha256: $(cut -d' ' -f1 "$release/$zip.sha256")"
