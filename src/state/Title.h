// hoza.ini, read once, and the window's title from it: [Application]
// Title, in code page 932 or UTF-8, shown as code page 932 text would be,
// whatever the system's own code page.
#ifndef HOZA_STATE_TITLE_H
#define HOZA_STATE_TITLE_H

#include <windows.h>

// The title as code page 932 bytes is cut after TITLE_MAX (257) bytes,
// where the launcher has always cut it; the buffer holds it as UTF-16.
enum { TITLE_BUFFER = MAX_PATH, TITLE_MAX = MAX_PATH - 3 };

// hoza.ini read once (bounded memory); null path: no file (every key absent).
struct CIniFile {
    const char *path;
    char *bytes; // NUL-terminated; null without a file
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
