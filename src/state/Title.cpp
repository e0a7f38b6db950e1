#include "Title.h"

#include "../Display.h"

#include <cstring>

namespace {

// A hoza.ini is a few lines. Of a larger one the launcher keeps this much
// (as far as the last line end in it); it holds three times as much at
// most while the text is decoded. The profile functions hold a whole file
// several times over, so only files this small go to them.
const DWORD KEEP_MAX = 6 * 1024 * 1024;
const DWORD CALL_MAX = 1024 * 1024;
const DWORD CHUNK = 64 * 1024;

// The blanks the profile functions trim: tab to CR, Ctrl+Z and space.
bool IsBlank(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == ' ';
}

bool IsLineEnd(wchar_t c)
{
    return c == '\n' || c == '\r';
}

// Whether the whole file is UTF-8, checked piece by piece: the
// continuation bytes still due and the range of the next one.
struct Utf8Check {
    int due;
    unsigned char lo, hi;
    bool bad, multiByte;
};

void CheckUtf8(Utf8Check &s, const unsigned char *p, DWORD n)
{
    for (const unsigned char *end = p + n; p < end && !s.bad; ++p) {
        const unsigned c = *p;
        if (s.due) {
            s.bad = c < s.lo || c > s.hi;
            s.lo = 0x80;
            s.hi = 0xBF;
            --s.due;
        } else if (c >= 0x80) {
            s.multiByte = true;
            s.lo = 0x80;
            s.hi = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                s.due = 1;
            } else if (c >= 0xE0 && c <= 0xEF) { // no overlong form, no surrogate
                s.due = 2;
                if (c == 0xE0)
                    s.lo = 0xA0;
                if (c == 0xED)
                    s.hi = 0x9F;
            } else if (c >= 0xF0 && c <= 0xF4) { // nothing past U+10FFFF
                s.due = 3;
                if (c == 0xF0)
                    s.lo = 0x90;
                if (c == 0xF4)
                    s.hi = 0x8F;
            } else {
                s.bad = true;
            }
        }
    }
}

DWORD ReadUpTo(HANDLE hFile, char *bytes, DWORD size)
{
    DWORD total = 0, got;
    while (total < size && ReadFile(hFile, bytes + total, size - total, &got, 0) && got)
        total += got;
    return total;
}

// The file's encoding from its first bytes and, without a byte-order
// mark, from the rest of it, read piece by piece and not kept.
int DecideEncoding(HANDLE hFile, const unsigned char *kept, DWORD n, bool more)
{
    if (n >= 2 && ((kept[0] == 0xFF && kept[1] == 0xFE) || (kept[0] == 0xFE && kept[1] == 0xFF)))
        return INI_UTF16;
    if (n >= 3 && kept[0] == 0xEF && kept[1] == 0xBB && kept[2] == 0xBF)
        return INI_UTF8;
    Utf8Check s = { 0, 0x80, 0xBF, false, false };
    CheckUtf8(s, kept, n);
    if (more && !s.bad) {
        char *piece = static_cast<char *>(HeapAlloc(GetProcessHeap(), 0, CHUNK));
        DWORD got;
        while (piece && !s.bad && (got = ReadUpTo(hFile, piece, CHUNK)) != 0)
            CheckUtf8(s, reinterpret_cast<unsigned char *>(piece), got);
        if (piece)
            HeapFree(GetProcessHeap(), 0, piece);
        else
            s.bad = true;
    }
    return !s.bad && !s.due && s.multiByte ? INI_UTF8 : INI_CP932;
}

// What lies past the kept part is not read, from its last line on.
DWORD KeptEnd(const unsigned char *b, DWORD n, int encoding)
{
    if (encoding != INI_UTF16) {
        while (n && !IsLineEnd(b[n - 1]))
            --n;
        return n;
    }
    const bool bigEndian = b[0] == 0xFE;
    n -= n % 2;
    while (n > 2 && !IsLineEnd(static_cast<wchar_t>(bigEndian ? b[n - 2] << 8 | b[n - 1] : b[n - 1] << 8 | b[n - 2])))
        n -= 2;
    return n;
}

// The kept text as UTF-16, decoded at once as the profile functions
// decode a file (so that a lead byte takes the line end after it with it,
// as theirs does).
void KeepText(CIniFile &ini, const char *bytes, DWORD n)
{
    HANDLE heap = GetProcessHeap();
    if (ini.m_nEncoding == INI_UTF16) {
        const int units = static_cast<int>((n - 2) / 2);
        ini.m_pText = static_cast<wchar_t *>(HeapAlloc(heap, 0, (units + 1) * sizeof(wchar_t)));
        if (!ini.m_pText)
            return;
        const bool bigEndian = static_cast<unsigned char>(bytes[0]) == 0xFE;
        const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes) + 2;
        for (int i = 0; i < units; ++i, p += 2)
            ini.m_pText[i] = static_cast<wchar_t>(bigEndian ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
        ini.m_cchText = units;
        return;
    }
    const UINT codePage = ini.m_nEncoding == INI_UTF8 ? CP_UTF8 : JAPANESE_CODE_PAGE;
    const DWORD skip = n >= 3 && !std::memcmp(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0;
    const int cb = static_cast<int>(n - skip);
    const int cch = cb ? MultiByteToWideChar(codePage, 0, bytes + skip, cb, 0, 0) : 0;
    if (cch <= 0)
        return;
    ini.m_pText = static_cast<wchar_t *>(HeapAlloc(heap, 0, cch * sizeof(wchar_t)));
    if (ini.m_pText)
        ini.m_cchText = MultiByteToWideChar(codePage, 0, bytes + skip, cb, ini.m_pText, cch);
}

// A name of the file as the profile functions compare it: up to its
// first NUL, in any letter case (the names asked for are ASCII).
bool NameIs(const wchar_t *p, const wchar_t *end, const char *name)
{
    for (; p < end && *p; ++p, ++name) {
        wchar_t a = *p, b = static_cast<unsigned char>(*name);
        if (a >= 'A' && a <= 'Z')
            a += 'a' - 'A';
        if (b >= 'A' && b <= 'Z')
            b += 'a' - 'A';
        if (!b || a != b)
            return false;
    }
    return !*name;
}

// [section] key found in the text as the profile functions find it (as
// measured against Wine's): each line without its blanks; "[" to its last
// "]" is a section, named without the blanks inside; only the first
// section of a name counts, and in it the first line of the key's name,
// which without "=" has no value. Returns the value, or 0; *pEnd its end,
// at its first NUL.
const wchar_t *FindValue(const wchar_t *p, const wchar_t *end, const char *section, const char *key,
                         const wchar_t **pEnd)
{
    bool inSection = false;
    while (p < end) {
        const wchar_t *line = p;
        while (p < end && !IsLineEnd(*p))
            ++p;
        const wchar_t *stop = p;
        if (p < end)
            ++p;
        while (line < stop && IsBlank(*line))
            ++line;
        while (stop > line && IsBlank(stop[-1]))
            --stop;
        if (line == stop)
            continue;
        if (*line == '[') {
            const wchar_t *close = stop - 1;
            while (close > line && *close != ']')
                --close;
            if (close == line)
                continue; // no "]": no section, and no key either
            if (inSection)
                return 0;
            const wchar_t *name = line + 1;
            while (name < close && IsBlank(*name))
                ++name;
            while (close > name && IsBlank(close[-1]))
                --close;
            inSection = NameIs(name, close, section);
            continue;
        }
        if (!inSection)
            continue;
        const wchar_t *equals = line;
        while (equals < stop && *equals != '=')
            ++equals;
        const wchar_t *nameEnd = equals;
        while (nameEnd > line && IsBlank(nameEnd[-1]))
            --nameEnd;
        if (!NameIs(line, nameEnd, key))
            continue;
        if (equals == stop)
            return 0;
        const wchar_t *value = equals + 1;
        while (value < stop && IsBlank(*value))
            ++value;
        const wchar_t *valueEnd = value;
        while (valueEnd < stop && *valueEnd)
            ++valueEnd;
        *pEnd = valueEnd;
        return value;
    }
    return 0;
}

// The profile functions' copy of a value into a buffer of outChars: a
// pair of quotes round it taken off, also when the size cuts off the last
// one (then the last character copied goes instead, as theirs does).
int CopyValue(const wchar_t *value, int cch, wchar_t *out, int outChars)
{
    bool quoted = false;
    if (cch >= 2 && (*value == '"' || *value == '\'') && value[cch - 1] == *value) {
        quoted = true;
        ++value;
        --cch;
    }
    int n = cch < outChars - 1 ? cch : outChars - 1;
    if (quoted && outChars >= cch && n)
        --n;
    lstrcpynW(out, value, n + 1);
    return n;
}

// A pair that the size cut in two is left out whole.
int EndOnCharacter(wchar_t *out, int n)
{
    if (n && IS_HIGH_SURROGATE(out[n - 1]))
        out[--n] = 0;
    return n;
}

// A UTF-16 file's value through the wide call; a line end, which no value
// holds, stands for a key that is absent.
int ReadByWideCall(const CIniFile &ini, const char *section, const char *key, wchar_t *out, int outChars)
{
    wchar_t path[MAX_PATH], sectionW[64], keyW[64], probe[2];
    if (!MultiByteToWideChar(CP_ACP, 0, ini.m_szPath, -1, path, MAX_PATH) ||
        !MultiByteToWideChar(CP_ACP, 0, section, -1, sectionW, 64) || !MultiByteToWideChar(CP_ACP, 0, key, -1, keyW, 64))
        return -1;
    wchar_t *buffer = outChars >= 2 ? out : probe;
    const int size = outChars >= 2 ? outChars : 2;
    int n = static_cast<int>(GetPrivateProfileStringW(sectionW, keyW, L"\n", buffer, size, path));
    if (n == 1 && buffer[0] == '\n')
        return -1;
    if (buffer == probe) {
        out[0] = 0;
        return 0;
    }
    return EndOnCharacter(out, n);
}

// The title through the profile call, as the launcher always read it, into
// a buffer cleared first, so that a character that the size cuts leaves no
// stray byte; a lead byte without its second (which Windows may leave) is
// dropped. -1 when it gave the default.
int ReadTitleByCall(const CIniFile &ini, const wchar_t *defaultTitle, wchar_t *text, int textChars)
{
    char byDefault[TITLE_BUFFER], bytes[TITLE_BUFFER];
    ZeroMemory(bytes, sizeof bytes);
    if (!WideCharToMultiByte(JAPANESE_CODE_PAGE, 0, defaultTitle, -1, byDefault, TITLE_BUFFER, 0, 0))
        byDefault[0] = 0;
    GetPrivateProfileStringA("Application", "Title", byDefault, bytes, TITLE_BUFFER - 2, ini.m_szPath);
    if (!lstrcmpA(bytes, byDefault))
        return -1;
    const int cb = lstrlenA(bytes);
    int whole = 0;
    while (whole < cb) {
        const int step = IsDBCSLeadByteEx(JAPANESE_CODE_PAGE, static_cast<BYTE>(bytes[whole])) ? 2 : 1;
        if (whole + step > cb)
            break;
        whole += step;
    }
    const int n = whole ? MultiByteToWideChar(JAPANESE_CODE_PAGE, 0, bytes, whole, text, textChars - 1) : 0;
    text[n] = 0;
    return n;
}

// As many whole characters as fit in TITLE_MAX bytes of code page 932
// (Title.h); a character that the code page lacks counts as two bytes, as
// a double-byte one.
int FitTitle(const wchar_t *text, int n)
{
    int i = 0;
    for (int bytes = 0; i < n;) {
        const int units = IS_HIGH_SURROGATE(text[i]) && i + 1 < n && IS_LOW_SURROGATE(text[i + 1]) ? 2 : 1;
        char mb[4];
        BOOL lacked = FALSE;
        int cb = units == 1 ? WideCharToMultiByte(JAPANESE_CODE_PAGE, WC_NO_BEST_FIT_CHARS, text + i, 1, mb,
                                                  sizeof mb, 0, &lacked)
                            : 0;
        if (!cb || lacked)
            cb = 2;
        if (bytes + cb > TITLE_MAX)
            break;
        bytes += cb;
        i += units;
    }
    return i;
}

} // namespace

int OpenIniFile(const char *iniPath, CIniFile &ini)
{
    ZeroMemory(&ini, sizeof ini);
    if (!iniPath || lstrlenA(iniPath) >= MAX_PATH)
        return 0;
    lstrcpynA(ini.m_szPath, iniPath, MAX_PATH);
    HANDLE hFile = CreateFileA(iniPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING, 0, 0);
    if (hFile == INVALID_HANDLE_VALUE)
        return 0;
    DWORD high = 0;
    const DWORD size = GetFileSize(hFile, &high);
    const bool more = high || size > KEEP_MAX; // INVALID_FILE_SIZE too
    const DWORD keep = more ? KEEP_MAX : size;
    char *bytes = static_cast<char *>(HeapAlloc(GetProcessHeap(), 0, keep ? keep : 1));
    if (!bytes) {
        CloseHandle(hFile);
        return 0;
    }
    DWORD n = ReadUpTo(hFile, bytes, keep);
    ini.m_nEncoding = DecideEncoding(hFile, reinterpret_cast<unsigned char *>(bytes), n, more);
    CloseHandle(hFile);
    const bool small = !more && size <= CALL_MAX;
    if (more)
        n = KeptEnd(reinterpret_cast<unsigned char *>(bytes), n, ini.m_nEncoding);
    if (ini.m_nEncoding == INI_UTF16 && small)
        ini.m_bWideCall = true;
    else
        KeepText(ini, bytes, n);
    HeapFree(GetProcessHeap(), 0, bytes);
    ini.m_bTitleByCall = ini.m_nEncoding == INI_CP932 && small && GetACP() == JAPANESE_CODE_PAGE;
    return 1;
}

void CloseIniFile(CIniFile &ini)
{
    if (ini.m_pText)
        HeapFree(GetProcessHeap(), 0, ini.m_pText);
    ZeroMemory(&ini, sizeof ini);
}

int ReadIniValue(const CIniFile &ini, const char *section, const char *key, wchar_t *out, int outChars)
{
    if (outChars <= 0)
        return -1;
    out[0] = 0;
    if (ini.m_bWideCall)
        return ReadByWideCall(ini, section, key, out, outChars);
    const wchar_t *end = 0;
    const wchar_t *value = ini.m_pText ? FindValue(ini.m_pText, ini.m_pText + ini.m_cchText, section, key, &end) : 0;
    if (!value)
        return -1;
    return EndOnCharacter(out, CopyValue(value, static_cast<int>(end - value), out, outChars));
}

void ReadTitle(const CIniFile &ini, const wchar_t *defaultTitle, wchar_t (&title)[TITLE_BUFFER])
{
    wchar_t text[TITLE_MAX + 1];
    int n = ini.m_bTitleByCall ? ReadTitleByCall(ini, defaultTitle, text, TITLE_MAX + 1)
                               : ReadIniValue(ini, "Application", "Title", text, TITLE_MAX + 1);
    if (n < 0)
        n = EndOnCharacter(text, lstrlenW(lstrcpynW(text, defaultTitle, TITLE_MAX + 1)));
    n = FitTitle(text, n);
    lstrcpynW(title, text, n + 1);
}
