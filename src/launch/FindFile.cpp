#include "FindFile.h"

#include <cstring>
#include <new>

FindFileApi g_FindFileApi = { FindFirstFileA, FindNextFileA, FindClose };

namespace {

// Joins "a\b" into out (MAX_PATH). False, with out unwritten, when the
// result would not fit: an over-long branch is then passed over.
bool JoinPath(char *out, const char *a, const char *b)
{
    size_t la = std::strlen(a), lb = std::strlen(b);
    if (la + 1 + lb >= MAX_PATH)
        return false;
    std::memmove(out, a, la); // out may be a's own buffer
    out[la] = '\\';
    std::memcpy(out + la + 1, b, lb + 1);
    return true;
}

// ASCII letters only: names are code page 932 bytes and no locale is asked.
bool NameMatches(const char *name, const char *wanted)
{
    for (;; ++name, ++wanted) {
        unsigned char c = static_cast<unsigned char>(*name);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c + ('a' - 'A'));
        if (c != static_cast<unsigned char>(*wanted))
            return false;
        if (c == '\0')
            return true;
    }
}

bool IsDotEntry(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Where a directory lives on disk, whatever path led to it.
struct FileId {
    DWORD volume, high, low;
};

bool operator==(const FileId &a, const FileId &b)
{
    return a.volume == b.volume && a.high == b.high && a.low == b.low;
}

bool Identify(const char *path, FileId &id)
{
    HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, 0);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok)
        return false;
    FileId found = { info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow };
    id = found;
    return true;
}

// A directory on the current search path. Its identity is only looked up
// when a link is met, so a tree without links costs nothing extra.
struct Level {
    const char *path;
    const Level *parent;
    mutable int known; // 0 not yet asked, 1 known, -1 unknown
    mutable FileId id;
};

bool OnPath(const FileId &target, const Level *level)
{
    for (; level; level = level->parent) {
        if (!level->known)
            level->known = Identify(level->path, level->id) ? 1 : -1;
        if (level->known == 1 && level->id == target)
            return true;
    }
    return false;
}

// The entries into link targets in one search, newest first; freed when
// it ends.
class CEnteredTargets {
public:
    struct Node {
        FileId id;
        size_t length; // of the path it was entered by
        bool cut;      // something below it was cut off by length then
        Node *next;
    };
    CEnteredTargets() : m_pHead(0) {}
    ~CEnteredTargets()
    {
        while (m_pHead) {
            Node *next = m_pHead->next;
            delete m_pHead;
            m_pHead = next;
        }
    }
    Node *Find(const FileId &id) const
    {
        Node *n = m_pHead;
        while (n && !(n->id == id))
            n = n->next;
        return n;
    }
    // A record of each entry, found before those of earlier entries of the
    // same target; null without memory.
    Node *Add(const FileId &id, size_t length)
    {
        Node *n = new (std::nothrow) Node;
        if (n) {
            n->id = id;
            n->length = length;
            n->cut = false;
            n->next = m_pHead;
            m_pHead = n;
        }
        return n;
    }

private:
    CEnteredTargets(const CEnteredTargets &);
    CEnteredTargets &operator=(const CEnteredTargets &);
    Node *m_pHead;
};

// Links (junctions, symbolic links) may lead back up the path, or fan out:
// two links per folder to the same next folder, level after level, double
// the paths at each level. So a folder is entered through links once per
// search (its real path may still list it once more), and again only
// through a strictly shorter path, when something below it was cut off by
// length: at most once per path length. It counts as entered once it is
// listed through a link: a link too long to list below leaves it to a
// later, shorter one. A link left for a shorter path leaves its folder cut
// off too, so that a shorter path to that folder tries again.
bool MayEnterLink(const char *subdir, const Level *level, const CEnteredTargets &entered, FileId &target, bool &cut)
{
    // One that cannot be followed holds nothing to find; one up the path,
    // nothing new.
    if (!Identify(subdir, target) || OnPath(target, level))
        return false;
    const CEnteredTargets::Node *n = entered.Find(target);
    if (!n || (n->cut && std::strlen(subdir) < n->length))
        return true;
    cut = cut || n->cut;
    return false;
}

// The names one walk looks for, and which of them it has found.
struct Wanted {
    const char *const *names;
    char *const *results;
    int count;
    unsigned found; // bit i: names[i]
    unsigned all;
};

// A file's name against every name still missing; a match whose full path
// would not fit is passed over, and the walk goes on for it.
void Match(const char *name, const char *directory, Wanted &w)
{
    for (int i = 0; i < w.count; ++i) {
        const unsigned bit = 1u << i;
        char path[MAX_PATH];
        if (!(w.found & bit) && NameMatches(name, w.names[i]) && JoinPath(path, directory, w.names[i])) {
            std::memcpy(w.results[i], path, std::strlen(path) + 1);
            w.found |= bit;
        }
    }
}

// linkTarget: the folder on disk when directory is reached through a link.
// Each name's first match is the one a walk for that name alone finds: the
// walk only goes on past it for the names still missing, and stops once
// none is. True when something below directory was cut off by length (a
// path past 259 characters, or a folder too long to list).
bool Search(Wanted &w, const char *directory, const Level *parent, CEnteredTargets &entered,
            const FileId *linkTarget)
{
    char pattern[MAX_PATH];
    if (!JoinPath(pattern, directory, "*.*"))
        return true;

    WIN32_FIND_DATAA entry;
    HANDLE hFind = g_FindFileApi.findFirst(pattern, &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    // Recorded before anything below is searched; unrecorded, it could be
    // entered again and again.
    CEnteredTargets::Node *record = 0;
    if (linkTarget && !(record = entered.Add(*linkTarget, std::strlen(directory)))) {
        g_FindFileApi.findClose(hFind);
        return false;
    }

    bool cut = false;
    Level here = { directory, parent, 0, FileId() };
    do {
        if (IsDotEntry(entry.cFileName))
            continue;
        char subdir[MAX_PATH];
        if (!JoinPath(subdir, directory, entry.cFileName)) {
            cut = true;
        } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            FileId target;
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                cut = Search(w, subdir, &here, entered, 0) || cut;
            else if (MayEnterLink(subdir, &here, entered, target, cut))
                cut = Search(w, subdir, &here, entered, &target) || cut;
        } else {
            Match(entry.cFileName, directory, w);
        }
    } while (w.found != w.all && g_FindFileApi.findNext(hFind, &entry));

    g_FindFileApi.findClose(hFind);
    if (record)
        record->cut = cut;
    return cut;
}

} // namespace

unsigned FindFilesRecursive(const char *const *wanted, char *const *results, int count, const char *directory)
{
    if (count <= 0 || count > FIND_MAX_NAMES)
        return 0;
    Wanted w = { wanted, results, count, 0, (1u << count) - 1 };
    CEnteredTargets entered;
    Search(w, directory, 0, entered, 0);
    return w.found;
}

int FindFileRecursive(const char *wanted, const char *directory, char *result)
{
    return static_cast<int>(FindFilesRecursive(&wanted, &result, 1, directory));
}

unsigned FindAllBelowCurrentDirectory(const char *const *wanted, char (*paths)[MAX_PATH], int count)
{
    char root[MAX_PATH];
    char *results[FIND_MAX_NAMES];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, root);
    if (n == 0 || n >= MAX_PATH || count <= 0 || count > FIND_MAX_NAMES)
        return 0;
    for (int i = 0; i < count; ++i)
        results[i] = paths[i];
    return FindFilesRecursive(wanted, results, count, root);
}

int FindBelowCurrentDirectory(const char *wanted, char (&path)[MAX_PATH])
{
    return static_cast<int>(FindAllBelowCurrentDirectory(&wanted, &path, 1));
}
