// What the launcher draws with: the system's DPI, to which every pixel of
// the layout is scaled, and the font of its controls.
#ifndef HOZA_DISPLAY_H
#define HOZA_DISPLAY_H

#include <windows.h>

enum { JAPANESE_CODE_PAGE = 932 };

// The layout's pixels are those of 96 DPI; every one of them reaches the
// screen through ScaleToDpi, so that all round alike.
extern int g_nDpi;
int ScaleToDpi(int pixels);

// Null where the system's ANSI code page is 932: there the controls keep
// the platform's default font, which draws Japanese. Elsewhere that font
// has no kanji, so every control gets this one.
extern HFONT g_hControlFont;

// Reads the DPI (96 when the screen cannot be asked) and makes the font;
// once, before the first window.
void OpenDisplay();
// The screen's DC is asked for through this pointer, so that a test can
// refuse it; the product never changes it.
typedef HDC(WINAPI *GetDcFn)(HWND);
extern GetDcFn g_pfnGetDC;
void CloseDisplay();

// Whether the pages' templates, in dialog units, come out at their places
// of 96 DPI on a Japanese system; elsewhere their font is another size.
bool PagesAsDesigned();

// A control made by the launcher takes the controls' font, if any.
void SetControlFont(HWND hWnd);

#endif
