#!/usr/bin/env python3
"""Checks the documents against themselves and the tree:

    python3 tests/docs_test.py [ROOT]

Every relative link in README.md and docs/*.md leads to a file or folder of
the repository, and its #anchor, if any, to a heading of the document it
names, by the names GitHub gives headings. Every folder in README's layout
table is there, and every folder at the top of the tree that git tracks has
a row. Every switch of the product's table (src/Switches.h) has its row,
with its default, in docs/shipping.md's registry table, and its Japanese
text in dist/readme.txt's list of the General page; the lists' defaults
(src/Lists.h) are ButtonAssign's in that table. Prints each fault and
exits 1 if there is one.
"""
import os, re, subprocess, sys, unicodedata
from urllib.parse import unquote

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
faults = []

FENCE = re.compile(r'^\s*(```|~~~)')
HEADING = re.compile(r'^(#{1,6})\s+(.*?)\s*#*\s*$')
CODE_SPAN = re.compile(r'(`+)(.+?)\1')
LINK = re.compile(r'!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^\s<>()]*)>?(?:\s+"[^"]*")?\s*\)')
REFERENCE = re.compile(r'^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+"[^"]*")?\s*$')
HTML_LINK = re.compile(r'(?:href|src)\s*=\s*"([^"]*)"')
SCHEME = re.compile(r'^[A-Za-z][A-Za-z0-9+.-]*:')


def prose_lines(path):
    """The lines of a Markdown file outside fenced code, numbered from 1."""
    inside = None
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            fence = FENCE.match(line)
            if fence:
                if inside is None:
                    inside = fence.group(1)
                elif fence.group(1) == inside:
                    inside = None
                continue
            if inside is None:
                yield n, line.rstrip('\n')


def slug(heading):
    """The anchor GitHub makes of a heading: its text as shown, in lower
    case, without punctuation but hyphens and underscores, blanks as
    hyphens."""
    text = CODE_SPAN.sub(lambda m: m.group(2).strip(), heading)
    text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', text)
    text = re.sub(r'<[^>]+>|[*~]', '', text).lower()
    return ''.join('-' if c == ' ' else c for c in text
                   if c in ' -' or unicodedata.category(c)[0] in 'LMN' or unicodedata.category(c) == 'Pc')


anchors_of = {}


def anchors(path):
    if path not in anchors_of:
        seen, names = {}, set()
        for _, line in prose_lines(path):
            m = HEADING.match(line)
            if m:
                base = slug(m.group(2))
                count = seen.get(base, 0)
                seen[base] = count + 1
                names.add(base if count == 0 else '%s-%d' % (base, count))
        anchors_of[path] = names
    return anchors_of[path]


def check_links(path):
    count = 0
    where = os.path.relpath(path, root)
    for n, line in prose_lines(path):
        line_code_free = CODE_SPAN.sub('', line)
        targets = LINK.findall(line_code_free) + HTML_LINK.findall(line_code_free)
        m = REFERENCE.match(line_code_free)
        if m:
            targets.append(m.group(1))
        for target in targets:
            if not target or SCHEME.match(target):
                continue
            count += 1
            name, _, anchor = target.partition('#')
            name = unquote(name)
            if name.startswith('/'):
                faults.append('%s:%d: %s: not relative' % (where, n, target))
                continue
            dest = os.path.normpath(os.path.join(os.path.dirname(path), name)) if name else path
            if os.path.relpath(dest, root).startswith('..'):
                faults.append('%s:%d: %s: outside the repository' % (where, n, target))
            elif not os.path.exists(dest):
                faults.append('%s:%d: %s: no such file or folder' % (where, n, target))
            elif anchor and not dest.endswith('.md'):
                if not re.fullmatch(r'L\d+(-L\d+)?', anchor):
                    faults.append('%s:%d: %s: an anchor into a file that is not Markdown' % (where, n, target))
            elif anchor and unquote(anchor).lower() not in anchors(dest):
                faults.append('%s:%d: %s: no heading "%s" in %s' % (where, n, target, anchor, os.path.relpath(dest, root)))
    return count


def layout_rows(readme):
    """The first cells of the table under README's heading "Layout"."""
    rows, in_section, in_table = [], False, False
    for n, line in prose_lines(readme):
        m = HEADING.match(line)
        if m:
            if in_section:
                break
            in_section = slug(m.group(2)) == 'layout'
            continue
        if not in_section:
            continue
        if line.startswith('|'):
            in_table = True
            first = line.strip('|').split('|')[0].strip()
            if first and not re.fullmatch(r':?-+:?', first):
                rows.append((n, first))
        elif in_table:
            break
    return rows[1:]  # past the header


def check_layout(readme):
    rows = layout_rows(readme)
    if not rows:
        faults.append('README.md: no table under a heading "Layout"')
        return 0
    listed = set()
    for n, cell in rows:
        m = re.fullmatch(r'`([^`]+)`', cell)
        if not m:
            faults.append('README.md:%d: %s: a row of the layout table names no folder' % (n, cell))
            continue
        folder = m.group(1).rstrip('/')
        listed.add(folder)
        if not os.path.isdir(os.path.join(root, folder)):
            faults.append('README.md:%d: %s: no such folder' % (n, cell))
    try:
        # -z: names as they are, not quoted for their bytes outside ASCII.
        tracked = subprocess.run(['git', '-C', root, 'ls-files', '-z'], check=True, capture_output=True,
                                 text=True, encoding='utf-8').stdout.split('\0')
    except (OSError, subprocess.CalledProcessError) as e:
        faults.append('cannot list the tracked files: %s' % e)
        return len(rows)
    for top in sorted({p.split('/')[0] for p in tracked if '/' in p}):
        if top not in listed:
            faults.append('README.md: layout table: no row for the folder %s/' % top)
    return len(rows)


SWITCH_ROW = re.compile(r'\{\s*0x[0-9A-Fa-f]+,\s*(TEXT_\w+),\s*\d+,\s*"(\w+)",\s*(\d+)\s*\}')
JAPANESE_TEXT = re.compile(r'X\((TEXT_\w+),\s*"\w+",\s*L"([^"]*)"')


def read(relative):
    with open(os.path.join(root, relative), encoding='utf-8') as f:
        return f.read()


def check_switches():
    """A switch added to the product's table and missing from a document
    names that document, since no suite reads them."""
    switches = SWITCH_ROW.findall(read('src/Switches.h'))
    if not switches:
        faults.append('src/Switches.h: no switch rows found')
        return 0
    japanese = dict(JAPANESE_TEXT.findall(read('src/Texts.h')))
    shipping, readme = read('docs/shipping.md'), read('dist/readme.txt')
    for text, name, default in switches:
        if not re.search(r'^\| `%s` \| REG_DWORD \| %s \|' % (name, default), shipping, re.M):
            faults.append('docs/shipping.md: registry values: no row "| `%s` | REG_DWORD | %s |"' % (name, default))
        if text not in japanese:
            faults.append('src/Texts.h: no text %s for the switch %s' % (text, name))
        elif '「%s」' % japanese[text] not in readme:
            faults.append('dist/readme.txt: the General page\'s list lacks 「%s」 (%s)' % (japanese[text], name))
    return len(switches)


def check_lists():
    """ButtonAssign's defaults as the registry table gives them, from the
    product's rows: a gamepad's, then a key's."""
    lists = read('src/Lists.h')
    rows = []
    for macro in ('HOZA_PAD_LISTS', 'HOZA_KEY_LISTS'):
        m = re.search(r'#define %s\(X\)((?:.*\\\n)*.*)' % macro, lists)
        body = m.group(1) if m else ''
        rows.append([int(v) for v in re.findall(r'X\((?:L"[^"]*",\s*)?(\d+)\)', body)])
    if not all(rows):
        faults.append('src/Lists.h: no list rows found')
        return 0
    shown = ['-' if v == 0 else 'ABCXYZLR'[v - 11] if 11 <= v <= 18 else '?' for v in rows[0] + rows[1]]
    pads, keys = ' '.join(shown[:len(rows[0])]), ' '.join(shown[len(rows[0]):])
    row = '| `ButtonAssign` | REG_BINARY, %d bytes | gamepad %s, keys %s |' % (len(shown), pads, keys)
    if row not in read('docs/shipping.md'):
        faults.append('docs/shipping.md: registry values: no row "%s"' % row)
    return len(shown)


documents = [os.path.join(root, 'README.md')]
docs = os.path.join(root, 'docs')
if os.path.isdir(docs):
    documents += sorted(os.path.join(docs, f) for f in os.listdir(docs) if f.endswith('.md'))
links = sum(check_links(d) for d in documents)
rows = check_layout(documents[0])
switches = check_switches()
lists = check_lists()

for fault in faults:
    print(fault)
print('%d links in %d documents, %d rows of the layout table, %d switches, %d lists: %d faults'
      % (links, len(documents), rows, switches, lists, len(faults)))
sys.exit(1 if faults else 0)
