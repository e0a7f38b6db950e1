#include "Title.h"

#include "../Display.h"

#include <cstring>

namespace {

// A hoza.ini is a few lines; a larger one is read this far.
const DWORD FILE_MAX = 16 * 1024 * 1024;

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// p past an ASCII name of letters and digits that it starts with in any
// letter case, else 0.
const char *After(const char *p, const char *name)
{
    while (*name)
        if ((*p++ | 0x20) != (*name++ | 0x20))
            return 0;
    return p;
}

const char *SkipBlanks(const char *p, const char *end)
{
    while (p < end && IsBlank(*p))
        ++p;
    return p;
}

// [section] key in the file's own bytes, found as the profile functions
// find it: in the first such section, names and values without the blanks
// around them; a NUL ends the text. Returns the value and its end, or 0.
const char *FindValueBytes(const char *p, const char *section, const char *key, const char **pEnd)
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
            inSection = (q = After(p + 1, section)) && *q == ']';
        } else if (inSection && (q = After(p, key)) && *(q = SkipBlanks(q, end)) == '=') {
            *pEnd = end;
            return SkipBlanks(q + 1, end);
        }
        p = next;
    }
}

// How many of the cb bytes of value make at most chars UTF-16 units, cut
// on a character's end.
int BytesForChars(const char *value, int cb, int chars, UINT codePage)
{
    int i = 0;
    while (i < cb) {
        const BYTE lead = static_cast<BYTE>(value[i]);
        int bytes = 1;
        if (codePage == CP_UTF8) {
            bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            chars -= bytes == 4; // a surrogate pair
        } else if (IsDBCSLeadByteEx(codePage, lead)) {
            bytes = 2;
        }
        if (--chars < 0)
            break;
        i += bytes;
    }
    return i < cb ? i : cb;
}

// The TITLE_MAX characters that can be shown: the title's text is read
// this far.
enum { TEXT_MAX = TITLE_MAX + 1 };

} // namespace

// Read by the launcher itself: the profile functions read a file as the
// system's code page, and Wine's do not even keep its bytes.
int OpenIniFile(const char *iniPath, CIniFile &ini)
{
    ini.path = iniPath;
    ini.bytes = 0;
    HANDLE hFile = iniPath ? CreateFileA(iniPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING, 0, 0)
                           : INVALID_HANDLE_VALUE;
    if (hFile == INVALID_HANDLE_VALUE)
        return 0;
    DWORD size = GetFileSize(hFile, 0);
    if (size > FILE_MAX)
        size = FILE_MAX;
    HANDLE heap = GetProcessHeap();
    char *bytes = static_cast<char *>(HeapAlloc(heap, 0, size + 1));
    DWORD got = 0;
    if (bytes && ReadFile(hFile, bytes, size, &got, 0)) {
        bytes[got] = 0;
        ini.bytes = bytes;
    } else if (bytes) {
        HeapFree(heap, 0, bytes);
    }
    CloseHandle(hFile);
    return ini.bytes != 0;
}

void CloseIniFile(CIniFile &ini)
{
    if (ini.bytes)
        HeapFree(GetProcessHeap(), 0, ini.bytes);
    ini.bytes = 0;
}

// UTF-8 in a file with the UTF-8 byte-order mark, or when valid UTF-8 with
// at least one multi-byte sequence, which code page 932 text practically
// never is; any other is code page 932. Quotes round it are taken off, as
// the profile functions take them off.
int ReadIniValue(const CIniFile &ini, const char *section, const char *key, wchar_t *out, int outChars)
{
    if (!ini.bytes)
        return -1;
    const bool bom = !std::strncmp(ini.bytes, "\xEF\xBB\xBF", 3);
    const char *end;
    const char *value = FindValueBytes(ini.bytes + (bom ? 3 : 0), section, key, &end);
    if (!value)
        return -1;
    int cb = static_cast<int>(end - value);
    if (cb > 1 && (*value == '"' || *value == '\'') && value[cb - 1] == *value) {
        ++value;
        cb -= 2;
    }
    const int utf8 = cb ? MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, value, cb, 0, 0) : 0;
    const UINT codePage = bom || (utf8 && utf8 < cb) ? CP_UTF8 : JAPANESE_CODE_PAGE;
    int n = BytesForChars(value, cb, outChars - 1, codePage);
    n = n ? MultiByteToWideChar(codePage, 0, value, n, out, outChars - 1) : 0;
    out[n] = 0;
    return n;
}

void ReadTitle(const CIniFile &ini, const wchar_t *defaultTitle, wchar_t (&title)[TITLE_BUFFER])
{
    wchar_t text[TEXT_MAX];
    int n = ReadIniValue(ini, "Application", "Title", text, TEXT_MAX);
    if (n < 0 && ini.bytes && !std::strncmp(ini.bytes, "\xFF\xFE", 2)) {
        // A file in UTF-16, which the profile functions read on their own.
        wchar_t path[MAX_PATH];
        if (!MultiByteToWideChar(CP_ACP, 0, ini.path, -1, path, MAX_PATH))
            path[0] = 0;
        n = static_cast<int>(GetPrivateProfileStringW(L"Application", L"Title", defaultTitle, text, TEXT_MAX, path));
    }
    if (n < 0) {
        lstrcpynW(title, defaultTitle, TITLE_BUFFER);
        return;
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
