#!/usr/bin/env python3
"""Checks the release zip's folder, names and texts as it ships them.

    release_texts.py Hoza-1.0.0.1.zip

Every entry is in one folder Hoza-VERSION/, each name outside ASCII in code
page 932 without the UTF-8 flag, with a Unicode Path field that says the
same. readme.txt, the maker's page and hoza.ini are there, and each must be
code page 932 text with CRLF line ends and no half-width
katakana, have no line over 80 bytes (Notepad's width, and the width the
texts are wrapped to), keep no @PLACEHOLDER@ of the packer, and split no
word across two lines. A word is what MeCab's IPA dictionary makes of the
two lines joined: a line break inside one of its words is a split, which
also keeps Notepad's search from finding the word.
"""
import re
import struct
import subprocess
import sys
import zipfile
import zlib

TEXTS = ('readme.txt', '配布する方へ.txt', 'hoza.ini')
FOLDER = re.compile(r'Hoza-\d+(\.\d+)*/')
MAX_LINE_BYTES = 80
MECAB = ['mecab', '-Owakati', '-d', '/var/lib/mecab/dic/ipadic-utf8']


def line_problems(text):
    """Line ends, widths and characters, line by line."""
    problems = []
    if re.search('\r(?!\n)|(?<!\r)\n', text):
        problems.append('a line end that is not CRLF')
    if not text.endswith('\r\n'):
        problems.append('no CRLF after the last line')
    for number, line in enumerate(text.split('\r\n'), 1):
        width = len(line.encode('cp932'))
        if width > MAX_LINE_BYTES:
            problems.append('line %d: %d bytes' % (number, width))
        kana = re.search('[\uff61-\uff9f]+', line)
        if kana:
            problems.append('line %d: half-width katakana %s' % (number, kana.group()))
        placeholder = re.search('@[A-Z_]+@', line)
        if placeholder:
            problems.append('line %d: %s left in' % (number, placeholder.group()))
    return problems


def is_japanese(ch):
    return ord(ch) > 0x7F


def line_breaks(lines):
    """Each break between two Japanese characters: (line number, the two
    lines joined as one text, where the break falls in it)."""
    for number in range(1, len(lines)):
        before, after = lines[number - 1].rstrip(), lines[number].lstrip()
        # A break beside ASCII stands for a space, as between "Hoza.exe" and
        # "を": only a break inside Japanese text joins without one.
        if before and after and is_japanese(before[-1]) and is_japanese(after[0]):
            yield number, before + after, len(before)


def words(texts):
    """MeCab's words of each text, one list per text."""
    if not texts:
        return []
    try:
        run = subprocess.run(MECAB, input='\n'.join(texts) + '\n', capture_output=True,
                             text=True, encoding='utf-8', check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit('release_texts: MeCab with its IPA dictionary cannot run (%s)' % e)
    out = run.stdout.splitlines()
    if len(out) != len(texts):
        sys.exit('release_texts: MeCab gave %d lines for %d' % (len(out), len(texts)))
    return [line.split() for line in out]


def split_words(text):
    """The words split across two lines, as 'line N: first/rest'."""
    breaks = list(line_breaks(text.split('\r\n')))
    problems = []
    for (number, joined, at), tokens in zip(breaks, words([j for _, j, _ in breaks])):
        start = 0
        for token in tokens:
            start = joined.index(token, start)
            end = start + len(token)
            if start < at < end:
                problems.append('line %d: %s/%s' % (number, joined[start:at], joined[at:end]))
            start = end
    return problems


def text_problems(data):
    try:
        text = data.decode('cp932')
    except UnicodeDecodeError as e:
        return ['not code page 932 at byte %d' % e.start]
    # Python's table also takes 0x80, 0xA0 and 0xFD to 0xFF, which no text
    # holds: they come out as C1 controls and private-use characters.
    stray = re.search('[\x80-\x9f\ue000-\uf8ff]', text)
    if stray:
        return ['not code page 932 text: %r' % stray.group()]
    return line_problems(text) + split_words(text)


def unicode_path(info):
    """(CRC of the stored name, UTF-8 name) of the entry's Info-ZIP Unicode
    Path field; None when it has none or one that does not fit."""
    extra, at = info.extra, 0
    while at + 4 <= len(extra):
        tag, size = struct.unpack_from('<HH', extra, at)
        field = extra[at + 4:at + 4 + size]
        if tag == 0x7075:
            if len(field) < 5 or field[0] != 1:
                return None
            return struct.unpack_from('<I', field, 1)[0], field[5:]
        at += 4 + size
    return None


def name_problems(info):
    """A name that a Japanese Windows, or a tool that reads the Unicode
    Path field, would show other than as meant."""
    name = info.filename
    if name.isascii():
        return []
    if info.flag_bits & 0x800:
        return ['%s: the UTF-8 flag, where Japanese Windows reads code page 932' % name]
    if b'\\' in name.encode('cp932'):
        return ["%s: a byte 0x5C, which tools take for a folder's end" % name]
    if unicode_path(info) != (zlib.crc32(name.encode('cp932')), name.encode('utf-8')):
        return ['%s: no Unicode Path field that says the same' % name]
    return []


def zip_problems(path):
    """(where, problem) for the folder, the names and each text."""
    found = []
    with zipfile.ZipFile(path, metadata_encoding='cp932') as z:
        infos = z.infolist()
        tops = sorted({i.filename.split('/')[0] + '/' for i in infos})
        if len(tops) != 1 or not FOLDER.fullmatch(tops[0]):
            found.append(('zip', 'not one folder Hoza-VERSION/ for all: %s' % ' '.join(tops)))
        for info in infos:
            found += [('zip', p) for p in name_problems(info)]
        names = {i.filename.split('/', 1)[-1]: i for i in infos}
        for text in TEXTS:
            if text not in names:
                found.append((text, 'not in the zip'))
            else:
                found += [(text, p) for p in text_problems(z.read(names[text]))]
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    problems = zip_problems(sys.argv[1])
    for where, problem in problems:
        print('%s: %s' % (where, problem))
    for where in ('zip',) + TEXTS:
        print('%s: %s' % (where, 'FAILED' if any(w == where for w, _ in problems) else 'ok'))
    sys.exit(1 if problems else 0)


if __name__ == '__main__':
    main()
