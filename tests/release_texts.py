#!/usr/bin/env python3
"""Checks readme.txt and hoza.ini as the release zip ships them.

    release_texts.py Hoza-1.0.0.1.zip

Each must be code page 932 text with CRLF line ends and no half-width
katakana, have no line over 80 bytes (Notepad's width, and the width the
texts are wrapped to), keep no @PLACEHOLDER@ of the packer, and split no
word across two lines. A word is what MeCab's IPA dictionary makes of the
two lines joined: a line break inside one of its words is a split, which
also keeps Notepad's search from finding the word.
"""
import re
import subprocess
import sys
import zipfile

TEXTS = ('readme.txt', 'hoza.ini')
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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    failed = False
    with zipfile.ZipFile(sys.argv[1]) as z:
        for name in TEXTS:
            problems = text_problems(z.read(name))
            for problem in problems:
                print('%s: %s' % (name, problem))
            print('%s: %s' % (name, 'FAILED' if problems else 'ok'))
            failed = failed or bool(problems)
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
