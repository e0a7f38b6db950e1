#!/usr/bin/env python3
"""The shipped file's runtime rule, checked as the launcher is built, so
that breaking it fails with a message that says why.

The static runtime's thread library is replaced by src/runtime/
StaticRuntime.cpp, which gives only a run-once, a lock and a thread-local
slot, and only the files given with --exceptions-in are built with
exceptions (the rest without, to keep the shipped file small).

  runtime_rule.py sources [--exceptions-in FILE]... FILE...
      before compiling: throw, try and catch only in those files
  runtime_rule.py objects NM [--exceptions-in FILE]... ARCHIVE_OR_OBJECT...
      before linking: no thread, no guarded static, and exceptions thrown
      or caught only in those files
"""
import os
import re
import subprocess
import sys

WHERE = "see README.md, Conventions"


def code_only(text):
    """The text with comments and string and character literals blanked."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
    return pattern.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text)


def source_faults(path, allowed):
    if os.path.basename(path) in allowed:
        return []
    with open(path, encoding='utf-8', errors='replace') as f:
        code = code_only(f.read())
    faults = []
    for n, line in enumerate(code.split('\n'), 1):
        for word in re.findall(r'\b(throw|try|catch)\b', line):
            faults.append('%s:%d: "%s": this file is built without exceptions; only %s throw or catch,'
                          ' to keep the shipped file small (%s)' % (path, n, word, ' and '.join(sorted(allowed)), WHERE))
    return faults


# What the runtime gives of the thread library (StaticRuntime.cpp).
GIVEN = {'pthread_once', 'pthread_mutex_init', 'pthread_mutex_destroy', 'pthread_mutex_lock',
         'pthread_mutex_unlock', 'pthread_key_create', 'pthread_getspecific', 'pthread_setspecific'}
THREAD = re.compile(r'^_ZNSt(6thread|18condition_variable|11this_thread)|^_ZSt9call_once')
EXCEPTION = {'__cxa_throw', '__cxa_rethrow', '__cxa_begin_catch', '__cxa_allocate_exception'}


def symbol_fault(name):
    """Why an undefined symbol breaks the rule, or None; i686 names begin with one more "_"."""
    for bare in ([name[1:]] if name.startswith('_') else []) + [name]:
        if bare == '__cxa_guard_acquire':
            return ('a function-local static with a constructor (__cxa_guard_acquire): its guard needs the thread'
                    ' library, which the shipped file\'s runtime does not have (src/runtime/StaticRuntime.cpp);'
                    ' make it a plain object at file scope (%s)' % WHERE)
        if bare.startswith('pthread_') and bare not in GIVEN or THREAD.match(bare):
            return ('a thread or a thread call (%s): the shipped file\'s runtime has no thread library, only a run-once,'
                    ' a lock and a thread-local slot (src/runtime/StaticRuntime.cpp); the launcher runs on one'
                    ' thread (%s)' % (bare, WHERE))
        if bare in EXCEPTION:
            return 'exception'
    return None


def object_faults(nm, paths, allowed):
    faults = []
    for path in paths:
        if not re.search(r'\.(obj|o|a)$', path):
            continue  # the resources
        out = subprocess.run([nm, '-u', path], check=True, capture_output=True, text=True).stdout
        member = os.path.basename(path)
        for line in out.splitlines():
            if line.endswith(':') and not line.startswith(' '):
                member = line[:-1]
                continue
            parts = line.split()
            if not parts:
                continue
            why = symbol_fault(parts[-1])
            source = re.sub(r'\.(obj|o)$', '', member)
            if why == 'exception':
                if source in allowed:
                    continue
                why = ('throws or catches (%s): only %s do, to keep the shipped file small (%s)'
                       % (parts[-1], ' and '.join(sorted(allowed)), WHERE))
            if why:
                faults.append('%s: %s' % (source, why))
    return sorted(set(faults))


def main(argv):
    if len(argv) < 2 or argv[1] not in ('sources', 'objects'):
        sys.exit(__doc__)
    mode, rest = argv[1], argv[2:]
    nm = None
    if mode == 'objects':
        nm, rest = rest[0], rest[1:]
    allowed, files = set(), []
    while rest:
        if rest[0] == '--exceptions-in' and len(rest) > 1:
            allowed.add(os.path.basename(rest[1]))
            rest = rest[2:]
        else:
            files.append(rest[0])
            rest = rest[1:]
    if mode == 'sources':
        faults = [f for path in files for f in source_faults(path, allowed)]
    else:
        faults = object_faults(nm, files, allowed)
    for fault in faults:
        print('runtime rule: %s' % fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
