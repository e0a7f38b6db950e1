#include "ControlRow.h"

#include "../Display.h"

void CreateRow(HWND &field, const ControlRow &row, HWND hParent, HINSTANCE hInstance, DWORD exStyle)
{
    HWND hWnd = CreateWindowExW(exStyle, row.cls, row.text, row.style, ScaleToDpi(row.x), ScaleToDpi(row.y),
                                ScaleToDpi(row.width), ScaleToDpi(row.height),
                                hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), hInstance, 0);
    if (hWnd) {
        if (g_hControlFont) {
            SetControlFont(hWnd);
            // A list's drop-down is what its height leaves below its field,
            // which the font has just changed.
            SetWindowPos(hWnd, 0, 0, 0, ScaleToDpi(row.width), ScaleToDpi(row.height),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        field = hWnd;
    }
}
