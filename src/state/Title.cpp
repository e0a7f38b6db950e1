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

// Enough for the TITLE_MAX characters that can be shown, however many
// bytes of UTF-8 or code page 932 each takes: the title's text is read this
// far.
enum { TEXT_MAX = 4 * TITLE_MAX };

// The title's text, read by the launcher itself: the profile functions read
// a file as the system's code page, and Wine's do not even keep its bytes.
// UTF-8 in a file with the UTF-8 byte-order mark, or when valid UTF-8 with
// at least one multi-byte sequence, which code page 932 text practically
// never is; any other is code page 932. Quotes round it are taken off, as
// the profile functions take them off. The characters in text, or -1 when
// the file holds no title where it is read.
int TitleFromFile(const char *path, wchar_t (&text)[TEXT_MAX])
{
    HANDLE hFile = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING, 0, 0);
    if (hFile == INVALID_HANDLE_VALUE)
        return -1;
    DWORD size = GetFileSize(hFile, 0);
    if (size > FILE_MAX)
        size = FILE_MAX;
    char *bytes = static_cast<char *>(HeapAlloc(GetProcessHeap(), 0, size + 1));
    DWORD got = 0;
    int n = -1;
    if (bytes && ReadFile(hFile, bytes, size, &got, 0)) {
        bytes[got] = 0;
        const bool bom = !std::strncmp(bytes, "\xEF\xBB\xBF", 3);
        const char *end;
        const char *value = FindTitleBytes(bytes + (bom ? 3 : 0), &end);
        if (value) {
            int cb = static_cast<int>(end - value);
            if (cb > 1 && (*value == '"' || *value == '\'') && value[cb - 1] == *value) {
                ++value;
                cb -= 2;
            }
            const int utf8 = cb ? MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, value, cb, 0, 0) : 0;
            const UINT codePage = bom || (utf8 && utf8 < cb) ? CP_UTF8 : JAPANESE_CODE_PAGE;
            n = cb ? MultiByteToWideChar(codePage, 0, value, cb < TEXT_MAX ? cb : TEXT_MAX, text, TEXT_MAX) : 0;
        }
    }
    if (bytes)
        HeapFree(GetProcessHeap(), 0, bytes);
    CloseHandle(hFile);
    return n;
}

} // namespace

void ReadTitle(const char *iniPath, wchar_t (&title)[TITLE_BUFFER])
{
    wchar_t text[TEXT_MAX];
    int n;
    if (!iniPath) {
        n = lstrlenW(lstrcpynW(text, TEXT_DEFAULT_TITLE, TITLE_BUFFER));
    } else if ((n = TitleFromFile(iniPath, text)) < 0) {
        // A file in UTF-16, which the profile functions read on their own.
        wchar_t path[MAX_PATH];
        if (!MultiByteToWideChar(CP_ACP, 0, iniPath, -1, path, MAX_PATH))
            path[0] = 0;
        n = static_cast<int>(GetPrivateProfileStringW(L"Application", L"Title", TEXT_DEFAULT_TITLE, text,
                                                      TITLE_BUFFER, path));
    }
    // Shown as its code page 932 bytes show, as many whole characters as
    // fit in TITLE_MAX of them: what the code page lacks becomes what the
    // conversion makes of it.
    char bytes[TITLE_MAX];
    if (n > TITLE_MAX)
        n = TITLE_MAX; // never more characters than bytes
    int cb = 0;
    while (n && !(cb = WideCharToMultiByte(JAPANESE_CODE_PAGE, 0, text, n, bytes, TITLE_MAX, 0, 0)))
        --n;
    title[cb ? MultiByteToWideChar(JAPANESE_CODE_PAGE, 0, bytes, cb, title, TITLE_MAX) : 0] = 0;
}
