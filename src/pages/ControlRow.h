// One control of the pages' layout: made by CreateWindowExW with no creation
// parameter, in pixels of 96 DPI relative to its parent, which CreateRow
// scales to the system's DPI, with its text from the chosen set (Texts.h).
#ifndef HOZA_PAGES_CONTROLROW_H
#define HOZA_PAGES_CONTROLROW_H

#include <windows.h>

class CHozaDialog;

struct ControlRow {
    const wchar_t *cls;
    int id;
    int x, y, width, height;
    DWORD style;
    int text; // a TextId, or NO_TEXT
};

enum { NO_TEXT = -1 };

const DWORD PUSH_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The handle goes into field only when the control was made. The control
// takes the controls' font (Display.h), if any. A text given is taken in
// place of the row's.
void CreateRow(const CHozaDialog *dlg, HWND &field, const ControlRow &row, HWND hParent, HINSTANCE hInstance, DWORD exStyle = 0,
               const wchar_t *text = 0);

#endif
