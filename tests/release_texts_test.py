#!/usr/bin/env python3
"""The faults that release_texts.py finds in a shipped text or in the
zip's folder and names, each on a small text or zip that has it, and none
on ones that are right (a zip as the packer writes it among them)."""
import os
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'scripts'))
from package import MAKER_PAGE, Entry, write_zip  # noqa: E402
from release_texts import TEXTS, zip_problems, text_problems  # noqa: E402


def cp932(*lines):
    return ''.join(line + '\r\n' for line in lines).encode('cp932')


class TextProblems(unittest.TestCase):
    def test_faults(self):
        cases = [
            ('a word split, katakana', cp932('LICENSE.txt はラ', 'イセンスの条件です。'),
             ['line 1: ラ/イセンス']),
            ('a word split, kanji', cp932('初', '期値に戻します。'), ['line 1: 初/期']),
            ('a verb split', cp932('先に保存するかどうかを尋', 'ねます。'), ['line 1: 尋/ね']),
            ('a line of 81 bytes', cp932('あ' * 40 + 'a'), ['line 1: 81 bytes']),
            ('a bare LF', b'a\r\nb\nc\r\n', ['a line end that is not CRLF']),
            ('a bare CR', b'a\rb\r\n', ['a line end that is not CRLF']),
            ('no CRLF at the end', b'a\r\nb', ['no CRLF after the last line']),
            ('half-width katakana', cp932('ﾃｽﾄです'), ['line 1: half-width katakana ﾃｽﾄ']),
            ('a placeholder left in', cp932('Hoza @VERSION@'), ['line 1: @VERSION@ left in']),
            ('UTF-8, not code page 932', '設定\r\n'.encode('utf-8'), ['not code page 932 at byte 5']),
            ('a byte no text holds', b'a\x80\r\n', ["not code page 932 text: '\\x80'"]),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                self.assertEqual(text_problems(data), expected)

    def test_right_texts(self):
        cases = [
            ('breaks between words', cp932('LICENSE.txt を同梱することが、', 'ライセンスの条件です。')),
            ('a break beside ASCII', cp932('作業フォルダーの下から', 'Game.exe を探します。')),
            ('a line of 80 bytes', cp932('あ' * 40)),
            ('items that follow a heading', cp932('「全般」', '    「画面描画のちらつきを抑える」')),
        ]
        for name, data in cases:
            with self.subTest(name):
                self.assertEqual(text_problems(data), [])



TEXT = 'ok\r\n'.encode('cp932')
WHEN = (1980, 1, 1, 0, 0, 0)


class ZipProblems(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, 'Hoza.zip')

    def plain_zip(self, entries):
        """(name, bytes, ZipInfo kind) as Python writes them by itself."""
        with zipfile.ZipFile(self.path, 'w') as z:
            for name, data, kind in entries:
                z.writestr(kind(name, WHEN), data)

    def test_as_packed(self):
        write_zip(self.path, 'Hoza-1.0.0.1', [(t, TEXT) for t in TEXTS], WHEN)
        self.assertEqual(zip_problems(self.path), [])
        self.assertIn(MAKER_PAGE, TEXTS)

    def test_faults(self):
        page = 'Hoza-1/' + MAKER_PAGE
        others = [('Hoza-1/readme.txt', TEXT, Entry), ('Hoza-1/hoza.ini', TEXT, Entry)]
        no_field = Entry(page, WHEN)
        no_field.extra = b''
        other_name = Entry(page, WHEN)
        other_name.extra = Entry('Hoza-1/readme.txt', WHEN).extra
        cases = [
            ('the texts at the top', [(t, TEXT, Entry) for t in TEXTS],
             [('zip', 'not one folder Hoza-VERSION/ for all: hoza.ini/ readme.txt/ %s/' % MAKER_PAGE)]),
            ('two folders', [(page, TEXT, Entry), ('Hoza-1/readme.txt', TEXT, Entry),
                             ('Hoza-2/hoza.ini', TEXT, Entry)],
             [('zip', 'not one folder Hoza-VERSION/ for all: Hoza-1/ Hoza-2/')]),
            ('a folder not named for the version', [('Hoza/' + t, TEXT, Entry) for t in TEXTS],
             [('zip', 'not one folder Hoza-VERSION/ for all: Hoza/')]),
            ('a name in UTF-8, flagged', [(page, TEXT, zipfile.ZipInfo)] + others,
             [('zip', '%s: the UTF-8 flag, where Japanese Windows reads code page 932' % page)]),
            ('no Unicode Path field', [(page, TEXT, lambda n, w: no_field)] + others,
             [('zip', '%s: no Unicode Path field that says the same' % page)]),
            ('a Unicode Path field of another name', [(page, TEXT, lambda n, w: other_name)] + others,
             [('zip', '%s: no Unicode Path field that says the same' % page)]),
            ('a name with 0x5C in code page 932', [('Hoza-1/表.txt', TEXT, Entry)] + others,
             [('zip', "Hoza-1/表.txt: a byte 0x5C, which tools take for a folder's end"),
              (MAKER_PAGE, 'not in the zip')]),
            ('a text missing', others, [(MAKER_PAGE, 'not in the zip')]),
            ('a fault in a text', [(page, b'a\nb\r\n', Entry)] + others,
             [(MAKER_PAGE, 'a line end that is not CRLF')]),
        ]
        for name, entries, expected in cases:
            with self.subTest(name):
                self.plain_zip(entries)
                self.assertEqual(zip_problems(self.path), expected)


if __name__ == '__main__':
    unittest.main()
