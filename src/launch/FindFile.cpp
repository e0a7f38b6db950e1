#include "FindFile.h"

#include <cstring>

FindFileApi g_FindFileApi = { FindFirstFileA, FindNextFileA, FindClose };

// Joins "a\b" into out (MAX_PATH). False, with out unwritten, when the
// result would not fit: an over-long branch is then passed over.
static bool JoinPath(char *out, const char *a, const char *b)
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
static bool NameMatches(const char *name, const char *wanted)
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

static bool IsDotEntry(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

int FindFileRecursive(const char *wanted, const char *directory, char *result)
{
    char pattern[MAX_PATH];
    if (!JoinPath(pattern, directory, "*.*"))
        return 0;

    WIN32_FIND_DATAA entry;
    HANDLE hFind = g_FindFileApi.findFirst(pattern, &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;

    int found = 0;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            char subdir[MAX_PATH];
            if (!IsDotEntry(entry.cFileName) && JoinPath(subdir, directory, entry.cFileName))
                found = FindFileRecursive(wanted, subdir, result);
        } else if (NameMatches(entry.cFileName, wanted)) {
            // Checked before writing, so a miss never touches result.
            char path[MAX_PATH];
            found = JoinPath(path, directory, wanted) ? 1 : 0;
            if (found)
                std::memcpy(result, path, std::strlen(path) + 1);
        }
    } while (!found && g_FindFileApi.findNext(hFind, &entry));

    g_FindFileApi.findClose(hFind);
    return found;
}

int FindBelowCurrentDirectory(const char *wanted, char (&path)[MAX_PATH])
{
    DWORD n = GetCurrentDirectoryA(MAX_PATH, path);
    if (n == 0 || n >= MAX_PATH)
        return 0;
    return FindFileRecursive(wanted, path, path);
}
