#include "Title.h"

#include "../Display.h"
#include "../Texts.h"

#include <cstring>

namespace {

// A hoza.ini is a few lines; a larger one is read this far.
const DWORD FILE_MAX = 16 * 1024 * 1024;

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// p past a lower-case ASCII name that it starts with in any letter case,
// else 0.
const char *After(const char *p, const char *name)
{
    while (*name)
        if ((*p++ | 0x20) != *name++)
            return 0;
    return p;
}

const char *SkipBlanks(const char *p, const char *end)
{
    while (p < end && IsBlank(*p))
        ++p;
    return p;
}

// [Application] Title in the file's own bytes, found as the profile
// functions find it: in the first such section, names and values without
// the blanks around them; a NUL ends the text. Returns the value and its
// end, or 0.
const char *FindTitleBytes(const char *p, const char **pEnd)
{
    bool inSection = false;
    for (;;) {
        while (*p && IsBlank(*p))
            ++p;
        if (!*p)
            return 0;
        const char *next = p;
        while (*next && *next != '\r' && *next != '\n')
            ++next;
        const char *end = next;
        while (IsBlank(end[-1]))
            --end;
        const char *q;
        if (*p == '[') {
            if (inSection)
                return 0;
            inSection = (q = After(p + 1, "application")) && *q == ']';
        } else if (inSection && (q = After(p, "title")) && *(q = SkipBlanks(q, end)) == '=') {
            *pEnd = end;
            return SkipBlanks(q + 1, end);
        }
        p = next;
    }
}

// Wide text as code page 932 bytes, as many whole characters as fit in
// TITLE_MAX bytes; characters that it lacks become what the conversion
// makes of them.
void ToTitleBytes(const wchar_t *wide, int n, char (&bytes)[TITLE_MAX + 1])
{
    if (n > TITLE_MAX)
        n = TITLE_MAX; // never more characters than bytes
    int r = 0;
    while (n && !(r = WideCharToMultiByte(JAPANESE_CODE_PAGE, 0, wide, n, bytes, TITLE_MAX, 0, 0)))
        --n;
    bytes[r] = 0;
}

// Code page 932 bytes up to TITLE_MAX, no character cut in two.
void CopyTitleBytes(const char *value, int cb, char (&bytes)[TITLE_MAX + 1])
{
    int n = 0;
    while (n < cb) {
        const int size = IsDBCSLeadByteEx(JAPANESE_CODE_PAGE, static_cast<BYTE>(value[n])) && n + 1 < cb ? 2 : 1;
        if (n + size > TITLE_MAX)
            break;
        n += size;
    }
    std::memcpy(bytes, value, n);
    bytes[n] = 0;
}

// The title's bytes, quotes round it taken off as the profile functions
// take them off: UTF-8 in a file with the UTF-8 byte-order mark, or when
// valid UTF-8 with at least one multi-byte sequence, which code page 932
// text practically never is; any other is code page 932.
void TitleFromBytes(const char *value, int cb, bool utf8Bom, char (&bytes)[TITLE_MAX + 1])
{
    if (cb > 1 && (*value == '"' || *value == '\'') && value[cb - 1] == *value) {
        ++value;
        cb -= 2;
    }
    const int n = cb ? MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, value, cb, 0, 0) : 0;
    if (!utf8Bom && !(n && n < cb)) {
        CopyTitleBytes(value, cb, bytes);
        return;
    }
    // Enough for the TITLE_MAX characters that can be shown, none cut.
    wchar_t wide[4 * TITLE_MAX];
    if (cb > 4 * TITLE_MAX)
        cb = 4 * TITLE_MAX;
    ToTitleBytes(wide, MultiByteToWideChar(CP_UTF8, 0, value, cb, wide, 4 * TITLE_MAX), bytes);
}

// The title as the file holds it, read by the launcher itself: the profile
// functions read a file as the system's code page, and Wine's do not even
// keep its bytes. False when the file holds no such title where it is read.
bool TitleFromFile(const char *path, char (&bytes)[TITLE_MAX + 1])
{
    HANDLE hFile = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING, 0, 0);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = GetFileSize(hFile, 0);
    if (size > FILE_MAX)
        size = FILE_MAX;
    char *text = static_cast<char *>(HeapAlloc(GetProcessHeap(), 0, size + 1));
    DWORD got = 0;
    bool found = false;
    if (text && ReadFile(hFile, text, size, &got, 0)) {
        text[got] = 0;
        const bool bom = !std::strncmp(text, "\xEF\xBB\xBF", 3);
        const char *end;
        const char *value = FindTitleBytes(text + (bom ? 3 : 0), &end);
        if (value) {
            TitleFromBytes(value, static_cast<int>(end - value), bom, bytes);
            found = true;
        }
    }
    if (text)
        HeapFree(GetProcessHeap(), 0, text);
    CloseHandle(hFile);
    return found;
}

// What the profile functions make of it: a file in UTF-16, which they read
// on their own, or one that the launcher could not read.
void TitleFromProfile(const char *path, char (&bytes)[TITLE_MAX + 1])
{
    wchar_t widePath[MAX_PATH];
    wchar_t wide[TITLE_BUFFER];
    if (!MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH))
        widePath[0] = 0;
    const DWORD n = GetPrivateProfileStringW(L"Application", L"Title", TEXT_DEFAULT_TITLE, wide, TITLE_BUFFER,
                                             widePath);
    ToTitleBytes(wide, static_cast<int>(n), bytes);
}

} // namespace

void ReadTitle(const char *iniPath, wchar_t (&title)[TITLE_BUFFER])
{
    char bytes[TITLE_MAX + 1];
    if (!iniPath) {
        lstrcpynW(title, TEXT_DEFAULT_TITLE, TITLE_BUFFER);
        return;
    }
    if (!TitleFromFile(iniPath, bytes))
        TitleFromProfile(iniPath, bytes);
    const int n = MultiByteToWideChar(JAPANESE_CODE_PAGE, 0, bytes, -1, title, TITLE_BUFFER);
    if (!n)
        title[0] = 0;
}
