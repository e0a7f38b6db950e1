#!/usr/bin/env python3
"""Makes the benchmark's file trees (see docs/benchmark.md), once:

    python3 bench/make_trees.py ROOT PICTURE

ROOT is the folder of the trees, made anew unless its stamp says they are
there already; PICTURE, the bitmap the small game folder gets as hoza.bmp.
"""
import os, shutil, sys

root, picture = sys.argv[1], sys.argv[2]
win = 'Z:' + root.replace('/', '\\')
stamp = os.path.join(root, 'stamp')
# The deep tree's depth, and the chains', depend on where the trees lie.
version = 'trees 3 ' + win
if os.path.exists(stamp) and open(stamp).read() == version:
    sys.exit(0)
shutil.rmtree(root, ignore_errors=True)

def touch(path, data=b''):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)

def files(folder, name, count):
    for i in range(count):
        touch(os.path.join(folder, name % i))

# The searches' hit: game.exe in the folder listed last, so that it is the
# very last entry of the walk.
def game_last(tree):
    touch(os.path.join(tree, 'zz_last', 'game.exe'))

# A game folder: the game player's Audio, Data and Graphics.
game = os.path.join(root, 'game')
for sub, count in [('BGM', 60), ('BGS', 40), ('ME', 30), ('SE', 420)]:
    files(os.path.join(game, 'Audio', sub), sub + '%03d.ogg', count)
files(os.path.join(game, 'Data'), 'Map%03d.rvdata', 160)
for sub, count in [('Animations', 200), ('Battlebacks', 40), ('Battlers', 300),
                   ('Characters', 600), ('Faces', 250), ('Parallaxes', 60),
                   ('Pictures', 500), ('System', 30), ('Tilesets', 40), ('Titles', 10)]:
    files(os.path.join(game, 'Graphics', sub), sub + '%03d.png', count)
touch(os.path.join(game, 'Game.ini'))
game_last(game)

# A flat folder: 20,000 files, then game.exe ("g" after "f").
flat = os.path.join(root, 'flat')
files(flat, 'f%05d.dat', 20000)
touch(os.path.join(flat, 'game.exe'))

# A deep narrow tree: a chain of folders "z", each with a few files, as deep
# as a found path (folder, "\game.exe") still fits in 259 characters.
folder, wfolder = os.path.join(root, 'deep'), win + '\\deep'
while True:
    files(folder, 'f%d.dat', 8)
    if len(wfolder) + len('\\z') + len('\\game.exe') > 259:
        break
    folder, wfolder = os.path.join(folder, 'z'), wfolder + '\\z'
touch(os.path.join(folder, 'game.exe'))

# 100,000 files in 1,000 folders three levels down, then zz_last\game.exe.
big = os.path.join(root, 'big')
for a in range(10):
    for b in range(10):
        for c in range(10):
            files(os.path.join(big, 'a%d' % a, 'b%d' % b, 'c%d' % c), 'f%02d.dat', 100)
game_last(big)

# A small game folder with the launcher's own hoza.ini and hoza.bmp.
small = os.path.join(root, 'small')
files(os.path.join(small, 'Audio', 'SE'), 'SE%02d.ogg', 4)
files(os.path.join(small, 'Data'), 'Map%02d.rvdata', 6)
files(os.path.join(small, 'Graphics', 'System'), 'System%02d.png', 4)
touch(os.path.join(small, 'Game.exe'))
touch(os.path.join(small, 'hoza.ini'), b'[Application]\r\nTitle=Bench\r\n')
touch(os.path.join(small, 'hoza.bmp'), open(picture, 'rb').read())

# The small folder once more, with a hoza.ini of 100 MB: its title first
# (in code page 932), then comment lines.
bigini = os.path.join(root, 'bigini')
touch(os.path.join(bigini, 'Game.exe'))
line = b'; ' + b'x' * 97 + b'\r\n'
with open(os.path.join(bigini, 'hoza.ini'), 'wb') as f:
    f.write('[Application]\r\nTitle=大きな設定ファイル\r\n[Filler]\r\n'.encode('cp932'))
    for i in range(100 * 1024 * 1024 // len(line)):
        f.write(line)

# Chains of folders, each holding eight links to the next (aaaaaaaa ... h,
# listed longest first), as deep as the way down through the longest links
# can still list the last folder, at most 24; the last holds a name too
# long for any path in chain-long, nothing in chain-bare. The launcher
# starts in top.
def chain(tree, bottom):
    d00 = os.path.join(root, tree, 'top', 'd00')
    levels = min(24, (255 - len(win + '\\' + tree + '\\top\\d00')) // 9 + 1)
    os.makedirs(d00)
    folder, up = d00, '../..'
    for i in range(1, levels):
        os.makedirs(os.path.join(root, tree, 'd%02d' % i))
        for k in range(8):
            os.symlink('%s/d%02d' % (up, i), os.path.join(folder, 'abcdefgh'[k] * (8 - k)))
        folder, up = os.path.join(root, tree, 'd%02d' % i), '..'
    for name in bottom:
        touch(os.path.join(folder, name))

chain('chain-long', ['z' * 255])
chain('chain-bare', [])

touch(stamp, version.encode())
