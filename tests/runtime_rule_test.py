#!/usr/bin/env python3
"""The runtime rule's own cases (cmake/runtime_rule.py): what it must find,
and what it must let pass, since a false find stops every build."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'cmake'))
import runtime_rule  # noqa: E402


class Sources(unittest.TestCase):
    CASES = [
        # source, the words found
        ('int f() { throw 1; }', ['throw']),
        ('void g() { try { f(); } catch (...) {} }', ['try', 'catch']),
        ('// throw, try and catch in a comment\n', []),
        ('/* a comment of\n   lines: try again */ int x;', []),
        ('const wchar_t *t = L"try \\"catch\\" throw";', []),
        ("char c = '\\''; int retry, catcher, throws;", []),
        ('const char *s = "//"; int y; throw y;', ['throw']),
    ]

    def test_cases(self):
        for source, words in self.CASES:
            with self.subTest(source=source):
                with tempfile.NamedTemporaryFile('w', suffix='.cpp', delete=False, encoding='utf-8') as f:
                    f.write(source)
                try:
                    found = runtime_rule.source_faults(f.name, {'Lifetime.cpp'})
                finally:
                    os.unlink(f.name)
                self.assertEqual([fault.split('"')[1] for fault in found], words)

    def test_the_files_with_exceptions_may(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, 'Lifetime.cpp')
            with open(path, 'w') as f:
                f.write('void h() { try { } catch (...) { throw; } }')
            self.assertEqual(runtime_rule.source_faults(path, {'Lifetime.cpp'}), [])


class Symbols(unittest.TestCase):
    def test_cases(self):
        cases = [
            # undefined symbol (i686 names have one more "_"), what it breaks
            ('___cxa_guard_acquire', 'function-local static'),
            ('__cxa_guard_acquire', 'function-local static'),
            ('_pthread_create', 'thread'),
            ('pthread_cond_wait', 'thread'),
            ('__ZNSt6thread4joinEv', 'thread'),
            ('_ZNSt18condition_variable10notify_oneEv', 'thread'),
            ('___cxa_throw', 'exception'),
            ('__cxa_begin_catch', 'exception'),
            ('_pthread_once', None),
            ('pthread_mutex_lock', None),
            ('__imp__CreateWindowExW@48', None),
            ('_memcpy', None),
        ]
        for name, breaks in cases:
            with self.subTest(name=name):
                why = runtime_rule.symbol_fault(name)
                if breaks is None:
                    self.assertIsNone(why)
                else:
                    self.assertIn(breaks, why)


if __name__ == '__main__':
    unittest.main()
