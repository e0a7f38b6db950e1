#!/bin/sh
# Makes trees of Unix symbolic links for a suite, in the build folder (Wine
# shows a link to a folder as a reparse-point directory, and cannot make
# one itself). Empty files stand in for game.exe; a suite that starts one
# copies a real program over it.
#
#   sh link_trees.sh finder    links-tree and link-trees
#   sh link_trees.sh hostile   hostile-trees/links and hostile-trees/link-trees
#
# links-tree, hostile-trees/links: a/up and a/up2 lead to the top; for the
# finder a/tob leads to b and b/toa back to a, for the end-to-end suite
# a/nowhere leads nowhere.
#
# link-trees, hostile-trees/link-trees:
#   fans      d00 ... d23, each holding links a and b to the next: a walk
#             that follows every link takes 2^23 paths. d23 holds game.exe.
#   fans-up   the same, each also with top (to the tree's top) and prev (to
#             the one before); game.exe only in zz, listed after all of them.
#   fans-cut  as fans, d23 holding instead a file whose name (250 x) is too
#             long for any path: every way down is cut off by length.
#   later     a/lz and b/lz lead to z, which is listed after them; game.exe
#             in z/sub.
#   filelink  a/game.exe is a link to the file store/Game.bin.
#   long-link top/a..a, four links whose paths (as Wine names them) have
#             256 to 259 characters, too long to list below, and top/short,
#             listed after them, all lead to outside, which holds game.exe.
#   cut-link  top/a..a, a link of 253 characters, and top/short lead to
#             outside, which holds game.exe, hoza.ini and hoza.bmp: listed
#             through the long link, their paths pass 259 characters.
#   cut-deep  the same with a link of 230 characters, and the three files
#             one folder of 20 characters down in outside.
#   chain4, chain8 (finder only)
#             top/d00, then d01, d02, ... beside top, each folder holding
#             four (eight) links to the next, named aaaa, bbb, cc, d
#             (aaaaaaaa ... h), longest first as they are listed; as many
#             folders as the way down through the longest links can still
#             list (24 where the build folder's path is short enough). The
#             last holds a file whose name (255 z) is too long for any path.
#   chain4-fit, chain8-fit
#             the same with two files at the bottom: x..x, whose path fits
#             only through the shortest links, and y..y, whose path fits
#             when the last link is one character shorter than the longest.
set -eu
mode=${1:-}
case $mode in
finder) links=links-tree trees=link-trees ;;
hostile) links=hostile-trees/links trees=hostile-trees/link-trees ;;
*)
    echo "usage: link_trees.sh finder|hostile" >&2
    exit 2
    ;;
esac
rm -rf "$links" "$trees"
mkdir -p "$links/a" "$links/b" "$trees"
ln -s .. "$links/a/up"
ln -s .. "$links/a/up2"
if [ "$mode" = finder ]; then
    ln -s ../b "$links/a/tob"
    ln -s ../a "$links/b/toa"
else
    ln -s /nonexistent/hoza "$links/a/nowhere"
fi
cd "$trees"

# N times the character C.
repeat() { printf "%${1}s" '' | tr ' ' "$2"; }

levels=$(seq -f %02g 0 23)
for tree in fans fans-up fans-cut; do
    prev=
    for i in $levels; do
        mkdir -p "$tree/d$i"
        if [ -n "$prev" ]; then
            ln -s "../d$i" "$tree/d$prev/a"
            ln -s "../d$i" "$tree/d$prev/b"
        fi
        if [ "$tree" = fans-up ]; then
            ln -s .. "$tree/d$i/top"
            [ -n "$prev" ] && ln -s "../d$prev" "$tree/d$i/prev"
        fi
        prev=$i
    done
done
touch fans/d23/game.exe "fans-cut/d23/$(repeat 250 x)"
mkdir -p fans-up/zz && touch fans-up/zz/game.exe

mkdir -p later/a later/b later/z/sub
ln -s ../z later/a/lz
ln -s ../z later/b/lz
touch later/z/sub/game.exe

mkdir -p filelink/a filelink/store
touch filelink/store/Game.bin
ln -s ../store/Game.bin filelink/a/game.exe

# A link a..a in TREE/top to TREE/outside whose path, as Wine names it, has
# LEN characters, when its name can have that length.
long_link() {
    top="Z:$(pwd)/$1/top"
    n=$(($2 - ${#top} - 1))
    if [ "$n" -ge 1 ] && [ "$n" -le 255 ]; then
        ln -s ../outside "$1/top/$(repeat "$n" a)"
    fi
}

mkdir -p long-link/top long-link/outside
touch long-link/outside/game.exe
for len in 256 257 258 259; do
    long_link long-link "$len"
done
ln -s ../outside long-link/top/short

deep=dddddddddddddddddddd
for tree in cut-link cut-deep; do
    below=$tree/outside
    [ "$tree" = cut-deep ] && below=$below/$deep
    mkdir -p "$tree/top" "$below"
    (cd "$below" && touch game.exe hoza.ini hoza.bmp)
    long_link "$tree" "$([ "$tree" = cut-link ] && echo 253 || echo 230)"
    ln -s ../outside "$tree/top/short"
done

# chainN: N links a level, of N letters down to 1. The folders' paths as
# Wine names them through the longest links (d00, then N + 1 characters a
# level) must leave room to list the last; the shortest links add 2 a level.
chain() {
    tree=$1 n=$2
    names= k=$n
    for c in a b c d e f g h; do
        [ "$k" -ge 1 ] && names="$names $(repeat "$k" "$c")"
        k=$((k - 1))
    done
    d00="Z:$(pwd)/$tree/top/d00"
    levels=$(((255 - ${#d00}) / (n + 1) + 1))
    [ "$levels" -gt 24 ] && levels=24
    mkdir -p "$tree/top/d00"
    from=$tree/top/d00 up=../..
    for i in $(seq -f %02g 1 $((levels - 1))); do
        mkdir "$tree/d$i"
        for name in $names; do
            ln -s "$up/d$i" "$from/$name"
        done
        from=$tree/d$i up=..
    done
    if [ "$3" = long ]; then
        touch "$from/$(repeat 255 z)"
    else
        touch "$from/$(repeat $((258 - ${#d00} - (levels - 1) * 2)) x)" \
            "$from/$(repeat $((259 - ${#d00} - (levels - 1) * (n + 1))) y)"
    fi
}
[ "$mode" = finder ] || exit 0
for n in 4 8; do
    chain "chain$n" "$n" long
    chain "chain$n-fit" "$n" fit
done
