#include "FindFile.h"

#include <cstring>
#include <new>

FindFileApi g_FindFileApi = { FindFirstFileW, FindNextFileW, FindClose, GetShortPathNameW };

namespace {

// Joins "a\b" into out (MAX_PATH). Returns how many characters too long
// the result would be, with out unwritten, or 0 when it fits.
size_t JoinPath(char *out, const char *a, const char *b)
{
    size_t la = std::strlen(a), lb = std::strlen(b);
    if (la + 1 + lb >= MAX_PATH)
        return la + 1 + lb - (MAX_PATH - 1);
    std::memmove(out, a, la); // out may be a's own buffer
    out[la] = '\\';
    std::memcpy(out + la + 1, b, lb + 1);
    return 0;
}

// The least of two shortfalls, 0 standing for none: 0 less 1 wraps round
// to the largest size_t, so a 0 loses to any shortfall and two 0s give 0.
size_t Least(size_t a, size_t b)
{
    return a - 1 < b - 1 ? a : b;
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

bool IsDotEntry(const wchar_t *name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// A name in ANSI only where the code page holds each of its characters as
// itself: never through the default character or a best fit. Returns its
// length, written to out when it fits, or 0 when it cannot be held so.
size_t ExactAnsi(const wchar_t *wide, char (&out)[MAX_PATH])
{
    // ASCII is itself in every ANSI code page: most names need no call.
    size_t i = 0;
    while (i < MAX_PATH - 1 && wide[i] && wide[i] < 0x80) {
        out[i] = static_cast<char>(wide[i]);
        ++i;
    }
    if (!wide[i]) {
        out[i] = '\0';
        return i;
    }
    // UTF-8 holds every character, and takes neither the flag nor the
    // question.
    const bool utf8 = GetACP() == CP_UTF8;
    const UINT codePage = utf8 ? CP_UTF8 : CP_ACP;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL lossy = FALSE;
    BOOL *const asked = utf8 ? 0 : &lossy;
    int n = WideCharToMultiByte(codePage, flags, wide, -1, out, MAX_PATH, 0, asked);
    if (n == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER)
        n = WideCharToMultiByte(codePage, flags, wide, -1, 0, 0, 0, asked); // fits no path: its length
    return n > 1 && !lossy ? static_cast<size_t>(n - 1) : 0;
}

// The name that the ANSI calls reach an entry by: its own, else its short
// name; 0 when neither is held exactly.
size_t UsableName(const WIN32_FIND_DATAW &entry, char (&name)[MAX_PATH])
{
    const size_t length = ExactAnsi(entry.cFileName, name);
    if (length || !entry.cAlternateFileName[0])
        return length;
    return ExactAnsi(entry.cAlternateFileName, name);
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
struct Entered;
struct Level {
    const char *path;
    const Level *parent;
    mutable int known; // 0 not yet asked, 1 known, -1 unknown
    mutable FileId id;
    Entered *counted; // the folders that links listed here lead to, counted at its end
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

// A folder that links led into. What holds for it through the search:
// length is the path it was last searched by, and shortBy the fewest
// characters that path had to lose for something cut off below it to fit
// (0: nothing was, and no other path can hold more). A path of L
// characters can hold more only when L + shortBy <= length; FollowLink
// searches it again then and only then, so length only falls, and a path
// that does not search it again lacks L + shortBy - length, more than 0.
// from is the open listing that counts its links, by shortest, when it
// ends, and is cleared then; null while no listing does. FindFile.h works
// this through on a tree.
struct Entered {
    FileId id;
    size_t length;
    size_t shortBy;
    const Level *from;
    size_t shortest;
    Entered *next;        // in the search's list, newest first
    Entered *nextCounted; // in from's
    size_t Lacks(size_t link) const { return shortBy ? link + shortBy - length : 0; }
};

// The folders that links led into in one search; freed when it ends.
class CEnteredTargets {
public:
    CEnteredTargets() : m_pHead(0) {}
    ~CEnteredTargets()
    {
        while (m_pHead) {
            Entered *next = m_pHead->next;
            delete m_pHead;
            m_pHead = next;
        }
    }
    Entered *Find(const FileId &id) const
    {
        Entered *n = m_pHead;
        while (n && !(n->id == id))
            n = n->next;
        return n;
    }
    // Null without memory.
    Entered *Add(const FileId &id)
    {
        Entered *n = new (std::nothrow) Entered;
        if (n) {
            n->id = id;
            n->from = 0;
            n->next = m_pHead;
            m_pHead = n;
        }
        return n;
    }

private:
    CEnteredTargets(const CEnteredTargets &);
    CEnteredTargets &operator=(const CEnteredTargets &);
    Entered *m_pHead;
};

// The names one walk looks for, and which of them it has found.
struct Wanted {
    const char *const *names;
    char *const *results;
    int count;
    unsigned found; // bit i: names[i]
    unsigned all;
};

// A file's name against every name still missing.
void Match(const char *name, const char *directory, Wanted &w)
{
    for (int i = 0; i < w.count; ++i) {
        const unsigned bit = 1u << i;
        if (!(w.found & bit) && NameMatches(name, w.names[i])) {
            JoinPath(w.results[i], directory, w.names[i]); // fits: the name listed does
            w.found |= bit;
        }
    }
}

size_t FollowLink(Wanted &w, const char *subdir, Level *level, CEnteredTargets &entered);

// Each name's first match is the one a walk for that name alone finds: the
// walk only goes on past it for the names still missing, and stops once
// none is. Returns what was cut off below directory by length (a path past
// 259 characters, a folder too long to list, a link left for a shorter
// path): the least number of characters that directory's path must lose
// for one of them to fit, or 0 for none.
size_t Search(Wanted &w, const char *directory, const Level *parent, CEnteredTargets &entered)
{
    char pattern[MAX_PATH];
    if (size_t over = JoinPath(pattern, directory, "*.*"))
        return over;
    // Each name of the path is held exactly, so this is the folder's own.
    wchar_t widePattern[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, pattern, -1, widePattern, MAX_PATH))
        return 0;

    WIN32_FIND_DATAW entry;
    HANDLE hFind = g_FindFileApi.findFirst(widePattern, &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;

    size_t cut = 0;
    Level here = { directory, parent, 0, FileId(), 0 };
    do {
        char name[MAX_PATH];
        const size_t length = UsableName(entry, name);
        if (!length || IsDotEntry(entry.cFileName))
            continue;
        const bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        char subdir[MAX_PATH];
        size_t lacks = length < MAX_PATH ? JoinPath(subdir, directory, name)
                                         : std::strlen(directory) + 1 + length - (MAX_PATH - 1);
        if (lacks)
            lacks += folder ? 4 : 0; // a folder needs room for its pattern
        else if (!folder)
            Match(name, directory, w);
        else if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            lacks = Search(w, subdir, &here, entered);
        else
            lacks = FollowLink(w, subdir, &here, entered);
        cut = Least(cut, lacks);
    } while (w.found != w.all && g_FindFileApi.findNext(hFind, &entry));

    g_FindFileApi.findClose(hFind);
    // Its links, each folder by its shortest, against what the folder holds
    // now: a link too long to list it lacks nothing once a later link of
    // this listing has listed it.
    for (Entered *n = here.counted; n; n = n->nextCounted) {
        cut = Least(cut, n->Lacks(n->shortest));
        n->from = 0;
    }
    return cut;
}

// Links (junctions, symbolic links) may lead back up the path, or fan out:
// two links per folder to the same next folder, level after level, double
// the paths at each level. So a folder is entered through links once per
// search (its real path may still list it once more), and again only
// through a path shorter by at least what something cut off below it
// lacked: only then can it hold more. A link that does not enter it leaves
// what that link lacks cut off in the listing the link is in.
size_t FollowLink(Wanted &w, const char *subdir, Level *level, CEnteredTargets &entered)
{
    // One that cannot be followed holds nothing to find; one up the path,
    // nothing new.
    FileId target;
    if (!Identify(subdir, target) || OnPath(target, level))
        return 0;
    const size_t length = std::strlen(subdir);
    Entered *n = entered.Find(target);
    if (!n || (n->shortBy && length + n->shortBy <= n->length)) {
        // Recorded before anything below is searched; unrecorded, it could
        // be entered again and again. Without memory, passed over.
        if (!n && !(n = entered.Add(target)))
            return 0;
        n->length = length;
        n->shortBy = Search(w, subdir, level, entered);
    }
    // Counted once the listing ends, by its shortest link to the folder;
    // a listing below the one that counts it counts it at once.
    if (!n->from) {
        n->from = level;
        n->shortest = length;
        n->nextCounted = level->counted;
        level->counted = n;
    } else if (n->from != level) {
        return n->Lacks(length);
    } else if (length < n->shortest) {
        n->shortest = length;
    }
    return 0;
}

} // namespace

unsigned FindFilesRecursive(const char *const *wanted, char *const *results, int count, const char *directory)
{
    if (count <= 0 || count > FIND_MAX_NAMES)
        return 0;
    Wanted w = { wanted, results, count, 0, (1u << count) - 1 };
    CEnteredTargets entered;
    Search(w, directory, 0, entered);
    return w.found;
}

int FindFileRecursive(const char *wanted, const char *directory, char *result)
{
    return static_cast<int>(FindFilesRecursive(&wanted, &result, 1, directory));
}

CurrentDirectoryForm GetAnsiCurrentDirectory(char (&dir)[MAX_PATH])
{
    wchar_t wide[MAX_PATH];
    DWORD n = GetCurrentDirectoryW(MAX_PATH, wide);
    if (n == 0 || n >= MAX_PATH)
        return CURRENT_DIR_NONE;
    size_t length = ExactAnsi(wide, dir);
    if (length)
        return length < MAX_PATH ? CURRENT_DIR_AS_IS : CURRENT_DIR_NONE;

    wchar_t shortForm[MAX_PATH];
    n = g_FindFileApi.shortPathName(wide, shortForm, MAX_PATH);
    if (n >= MAX_PATH)
        return CURRENT_DIR_NONE;
    // Without short names on the drive the long form comes back.
    length = n ? ExactAnsi(shortForm, dir) : 0;
    if (!length)
        return CURRENT_DIR_UNUSABLE;
    return length < MAX_PATH ? CURRENT_DIR_SHORT : CURRENT_DIR_NONE;
}

unsigned FindAllBelowCurrentDirectory(const char *const *wanted, char (*paths)[MAX_PATH], int count)
{
    char root[MAX_PATH];
    char *results[FIND_MAX_NAMES];
    const CurrentDirectoryForm form = GetAnsiCurrentDirectory(root);
    if ((form != CURRENT_DIR_AS_IS && form != CURRENT_DIR_SHORT) || count <= 0 || count > FIND_MAX_NAMES)
        return 0;
    for (int i = 0; i < count; ++i)
        results[i] = paths[i];
    return FindFilesRecursive(wanted, results, count, root);
}
