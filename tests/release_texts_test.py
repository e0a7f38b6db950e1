#!/usr/bin/env python3
"""The faults that release_texts.py finds in a shipped text, each on a
small text that has it, and none on texts that are right."""
import unittest

from release_texts import text_problems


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


if __name__ == '__main__':
    unittest.main()
