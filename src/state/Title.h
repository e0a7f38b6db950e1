// hoza.ini, read once: the window's title, and any other key of it, as the
// maker wrote them, in code page 932, UTF-8 or UTF-16, whatever the
// system's own code page.
#ifndef HOZA_STATE_TITLE_H
#define HOZA_STATE_TITLE_H

#include <windows.h>

// The title is cut after TITLE_MAX (257) bytes of its code page 932 form,
// so that it is cut at the same place whatever hoza.ini's encoding; the
// buffer holds it as UTF-16.
enum { TITLE_BUFFER = MAX_PATH, TITLE_MAX = MAX_PATH - 3 };

enum { INI_NO_FILE, INI_CP932, INI_UTF8, INI_UTF16 };

// hoza.ini read once (bounded memory); null path: no file (every key absent).
struct CIniFile {
    char m_szPath[MAX_PATH];
    int m_nEncoding;      // INI_*, decided once from all of the file's bytes
    wchar_t *m_pText;     // the text kept, as UTF-16 (heap); 0 when none
    int m_cchText;
    bool m_bWideCall;     // a small UTF-16 file: its keys through GetPrivateProfileStringW
    bool m_bTitleByCall;  // a small code page 932 file on such a system: the title through GetPrivateProfileStringA
};

int OpenIniFile(const char *iniPath, CIniFile &ini); // 1 when read, 0 otherwise (then every key absent)
void CloseIniFile(CIniFile &ini);

// [section] key as UTF-16, as the profile call finds it in the file's one
// encoding; the characters written (at most outChars - 1, NUL-terminated,
// cut on a character's end), or -1 when the key is absent.
int ReadIniValue(const CIniFile &ini, const char *section, const char *key, wchar_t *out, int outChars);

// The window's title from it (defaultTitle when absent), with the title's
// own cut rules.
void ReadTitle(const CIniFile &ini, const wchar_t *defaultTitle, wchar_t (&title)[TITLE_BUFFER]);

#endif
