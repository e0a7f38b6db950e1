# Each architecture's Wine loader, and its build, which runs its tests
# with that loader.

hoza_wine_for() {
    if [ "$1" = i686 ]; then echo "$HOZA_WINE32"; else echo "$HOZA_WINE64"; fi
}

# Builds one architecture into build/<arch> (scripts/build.sh); further
# arguments go to scripts/build.sh (--target NAME, -DNAME=VALUE).
hoza_build() {
    local arch=$1; shift
    "$HOZA_ROOT/scripts/build.sh" "$arch" "$HOZA_ROOT/build/$arch" \
        -DHOZA_WINE="$(hoza_wine_for "$arch")" "$@"
}
