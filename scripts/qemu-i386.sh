# Sourced by setup.sh and i386.sh: where qemu-i386 lives, and how it is
# fetched on a machine whose kernel runs no 32-bit code.
#
# Debian 12's own qemu-user (7.2) mishandles Wine's fixed-address memory
# reservations and takes some 45 s to start each Wine process; version 10,
# in the Debian archive's backports suite, runs Wine's 32-bit side at a
# usable speed. Its qemu-i386 is one static program, so it is unpacked from
# its package into a cache folder, once per machine: no system-wide apt
# source or package changes.

HOZA_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/hoza
HOZA_QEMU_I386=$HOZA_CACHE/qemu/qemu-i386

# The Debian mirror that the system's own apt sources name.
hoza_debian_mirror() {
    python3 - /etc/apt/sources.list /etc/apt/sources.list.d <<'PY'
import glob, os, re, sys

def one_line(path):
    for line in open(path, errors='replace'):
        words = re.sub(r'\[[^]]*\]', ' ', line.split('#', 1)[0]).split()
        if len(words) >= 3 and words[0] == 'deb':
            yield words[1], words[2]

def deb822(path):
    for stanza in re.split(r'\n\s*\n', open(path, errors='replace').read()):
        fields = {}
        for line in stanza.splitlines():
            if line and not line.startswith('#') and ':' in line and not line[0].isspace():
                key, value = line.split(':', 1)
                fields[key.strip().lower()] = value.split()
        if 'deb' in fields.get('types', []) and fields.get('enabled', ['yes'])[0] != 'no':
            for uri in fields.get('uris', []):
                for suite in fields.get('suites', []):
                    yield uri, suite

main, parts = sys.argv[1], sys.argv[2]
found = []
if os.path.exists(main):
    found += one_line(main)
for path in sorted(glob.glob(os.path.join(parts, '*.list'))):
    found += one_line(path)
for path in sorted(glob.glob(os.path.join(parts, '*.sources'))):
    found += deb822(path)
# The main archive: a suite without a "-security" or "-updates" part.
for uri, suite in found:
    if '-' not in suite and '/' not in suite:
        print(uri.rstrip('/'))
        sys.exit(0)
sys.exit(1)
PY
}

# Fetches qemu-i386 from the backports suite through a private apt
# configuration; apt checks the package against the archive's signed index.
hoza_fetch_qemu() {
    [ -x "$HOZA_QEMU_I386" ] && return 0
    local mirror codename apt work
    mirror=$(hoza_debian_mirror) || { echo "setup: no Debian mirror in the system's apt sources" >&2; return 1; }
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    work="$HOZA_CACHE/qemu-fetch"
    rm -rf "$work"
    mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/unpacked"
    echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $codename-backports main" >"$work/sources.list"
    apt=(-o Dir::Etc::sourcelist="$work/sources.list" -o Dir::Etc::sourceparts=-
         -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache"
         -o APT::Sandbox::User="$(id -un)" -o Debug::NoLocking=1)
    echo "setup: this kernel runs no 32-bit code; fetching qemu-user from $codename-backports (once)"
    apt-get "${apt[@]}" -qq update
    (cd "$work" && apt-get "${apt[@]}" -qq download qemu-user)
    dpkg-deb -x "$work"/qemu-user_*.deb "$work/unpacked"
    local version
    version=$("$work/unpacked/usr/bin/qemu-i386" --version | sed -n '1s/.*version \([0-9]*\).*/\1/p')
    if [ -z "$version" ] || [ "$version" -lt 10 ]; then
        echo "setup: $codename-backports offers qemu-i386 version ${version:-unknown}; 10 or later is needed" >&2
        return 1
    fi
    mkdir -p "$(dirname "$HOZA_QEMU_I386")"
    cp "$work/unpacked/usr/bin/qemu-i386" "$HOZA_QEMU_I386.part"
    mv "$HOZA_QEMU_I386.part" "$HOZA_QEMU_I386"
    rm -rf "$work"
}
