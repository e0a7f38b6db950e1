// The window's title: [Application] Title of hoza.ini, in code page 932 or
// UTF-8, shown as code page 932 text would be, whatever the system's own
// code page.
#ifndef HOZA_STATE_TITLE_H
#define HOZA_STATE_TITLE_H

#include <windows.h>

// The title as code page 932 bytes is cut after TITLE_MAX (257) bytes,
// where the launcher has always cut it; the buffer holds it as UTF-16.
enum { TITLE_BUFFER = MAX_PATH, TITLE_MAX = MAX_PATH - 3 };

// The title of the hoza.ini at iniPath, or the default title without one
// (iniPath null, or no such key).
void ReadTitle(const char *iniPath, wchar_t (&title)[TITLE_BUFFER]);

#endif
