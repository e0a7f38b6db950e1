#!/usr/bin/env python3
"""Checks the release build of Hoza.exe and packs the release zip.

The same commit gives the same zip, byte for byte: Hoza.exe carries no time
stamp and no build folder (checked here), and the zip's entries come in a
fixed order with fixed permissions, dated at the commit's time, all in one
folder Hoza-VERSION/.

Names outside ASCII are stored in code page 932 without the zip's UTF-8
flag, as Japanese Windows' own tools write and read them, with the UTF-8
name beside them in an Info-ZIP Unicode Path field for the tools that read
it (7-Zip, unzip on Linux).

    package.py --exe Hoza.exe --sources DIR --version 1.0.0.1 --epoch SECONDS
               --forbid PATH [--forbid PATH ...] --out Hoza-1.0.0.1.zip
"""
import argparse
import os
import struct
import sys
import time
import zipfile
import zlib

# The maker's page: for whoever ships a game, never shipped with it.
MAKER_PAGE = '配布する方へ.txt'
NAME_ENCODING = 'cp932'
UTF8_FLAG = 0x800
UNICODE_PATH = 0x7075


def fail(message):
    print('package: ' + message, file=sys.stderr)
    sys.exit(1)


def pe_problems(data, forbidden):
    """What keeps a PE32 file from being the same on every build."""
    problems = []
    if data[:2] != b'MZ':
        return ['not a Windows program']
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        return ['not a PE file']
    machine, sections, stamp = struct.unpack_from('<HHI', data, pe + 4)
    opt_size = struct.unpack_from('<H', data, pe + 20)[0]
    opt = pe + 24
    if machine != 0x14C or struct.unpack_from('<H', data, opt)[0] != 0x10B:
        problems.append('not a 32-bit x86 program (PE32, i386)')
    if stamp:
        problems.append('link time stamp %#x in the file header' % stamp)

    table = opt + opt_size
    section_list = [struct.unpack_from('<IIII', data, table + 40 * i + 8) for i in range(sections)]

    def offset(rva):
        for vsize, va, raw_size, raw in section_list:
            if va <= rva < va + max(vsize, raw_size):
                return raw + rva - va
        return None

    count = struct.unpack_from('<I', data, opt + 92)[0]
    dirs = [struct.unpack_from('<II', data, opt + 96 + 8 * i) for i in range(min(count, 16))]

    def directory(index):
        if index < len(dirs) and dirs[index][0]:
            return offset(dirs[index][0]), dirs[index][1]
        return None, 0

    # Export directory: a time stamp at +4.
    at, _ = directory(0)
    if at is not None and struct.unpack_from('<I', data, at + 4)[0]:
        problems.append('time stamp in the export directory')
    # Import descriptors: a time stamp at +4 (bound imports).
    at, _ = directory(1)
    while at is not None and any(struct.unpack_from('<5I', data, at)):
        if struct.unpack_from('<I', data, at + 4)[0]:
            problems.append('time stamp in an import descriptor')
        at += 20
    # Resource directory tables: a time stamp at +4 in each.
    base, _ = directory(2)
    if base is not None:
        pending = [base]
        while pending:
            at = pending.pop()
            if struct.unpack_from('<I', data, at + 4)[0]:
                problems.append('time stamp in a resource directory')
            named, ids = struct.unpack_from('<HH', data, at + 12)
            for i in range(named + ids):
                target = struct.unpack_from('<I', data, at + 16 + 8 * i + 4)[0]
                if target & 0x80000000:
                    pending.append(base + (target & 0x7FFFFFFF))
    # Debug directory: none in a stripped build, and never a time stamp.
    at, size = directory(6)
    if at is not None:
        for entry in range(size // 28):
            if struct.unpack_from('<I', data, at + 28 * entry + 4)[0]:
                problems.append('time stamp in the debug directory')

    for path in forbidden:
        for form in (path, path.replace('/', '\\')):
            if form.encode() in data:
                problems.append('the build folder %s in the file' % path)
    return problems


def text_file(path, replacements=None, encoding='ascii'):
    """A text file as shipped: CRLF line ends, in the given code page."""
    with open(path, encoding='utf-8') as f:
        text = f.read()
    for key, value in (replacements or {}).items():
        text = text.replace(key, value)
    text = text.replace('\r\n', '\n').replace('\n', '\r\n')
    try:
        return text.encode(encoding)
    except UnicodeEncodeError as e:
        fail('%s: %s cannot hold %r' % (path, encoding, text[e.start:e.end]))


class Entry(zipfile.ZipInfo):
    """A zip entry whose name is code page 932, with its UTF-8 form in an
    Info-ZIP Unicode Path field when it is not ASCII."""

    def __init__(self, name, date_time):
        super().__init__(name, date_time)
        raw = name.encode(NAME_ENCODING)
        if not name.isascii():
            utf8 = name.encode('utf-8')
            self.extra = struct.pack('<HHBI', UNICODE_PATH, 5 + len(utf8), 1, zlib.crc32(raw)) + utf8

    def _encodeFilenameFlags(self):
        return self.filename.encode(NAME_ENCODING), self.flag_bits & ~UTF8_FLAG


def write_zip(path, folder, files, date_time):
    """The folder's entry, then each (name, bytes) in it, in this order."""
    with zipfile.ZipFile(path, 'w') as z:
        info = Entry(folder + '/', date_time)
        info.create_system = 3  # Unix, so that the permissions below hold
        info.external_attr = 0o40755 << 16 | 0x10  # a folder, rwxr-xr-x
        z.writestr(info, b'')
        for name, data in files:
            info = Entry(folder + '/' + name, date_time)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o100644 << 16  # a plain file, rw-r--r--
            z.writestr(info, data, compresslevel=9)


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--exe', required=True)
    p.add_argument('--sources', required=True)
    p.add_argument('--version', required=True)
    p.add_argument('--epoch', type=int, required=True)
    p.add_argument('--forbid', action='append', default=[])
    p.add_argument('--out', required=True)
    a = p.parse_args()

    with open(a.exe, 'rb') as f:
        exe = f.read()
    problems = pe_problems(exe, a.forbid)
    if problems:
        fail('%s cannot be reproduced: %s' % (a.exe, '; '.join(sorted(set(problems)))))

    src = a.sources
    # The release's date is its commit's, in UTC.
    released = {'@VERSION@': a.version, '@DATE@': time.strftime('%Y/%m/%d', time.gmtime(a.epoch))}
    dist = os.path.join(src, 'dist')
    files = [
        ('Hoza.exe', exe),
        ('hoza.ini', text_file(os.path.join(dist, 'hoza.ini'), encoding='cp932')),
        ('readme.txt', text_file(os.path.join(dist, 'readme.txt'), released, 'cp932')),
        (MAKER_PAGE, text_file(os.path.join(dist, MAKER_PAGE), released, 'cp932')),
        ('LICENSE.txt', text_file(os.path.join(src, 'LICENSE'))),
    ]
    folder = 'Hoza-' + a.version

    # Zip times are local times without a zone: the commit's time in UTC.
    date_time = time.gmtime(max(a.epoch, 315532800))[:6]  # not before 1980
    part = a.out + '.part'
    write_zip(part, folder, files, date_time)
    os.replace(part, a.out)

    # Read back what was written, names as Japanese Windows reads them.
    names = [folder + '/'] + [folder + '/' + n for n, _ in files]
    with zipfile.ZipFile(a.out, metadata_encoding=NAME_ENCODING) as z:
        infos = z.infolist()
        if (z.testzip() is not None or [i.filename for i in infos] != names
                or any(i.flag_bits & UTF8_FLAG for i in infos)):
            fail('%s does not read back as written' % a.out)
        for name, data in files:
            if z.read(folder + '/' + name) != data:
                fail('%s: %s differs when read back' % (a.out, name))
    print('  %s/' % folder)
    for name, data in files:
        print('    %-16s %8d bytes' % (name, len(data)))


if __name__ == '__main__':
    main()
