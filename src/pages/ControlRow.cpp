/*
 * Makes one control of a layout: the row's 96-DPI place and size are scaled, its text is the given
 * one or else the row's, and the handle is stored only if the control was made.
 */
#include "ControlRow.h"

#include "../Display.h"
#include "../state/HozaDialog.h"

void CreateRow(const CHozaDialog *dlg, HWND &field, const ControlRow &row, HWND hParent, HINSTANCE hInstance,
               DWORD exStyle, const wchar_t *text)
{
    // A row with NO_TEXT and no given text gets a null text.
    if (!text && row.text != NO_TEXT)
        text = Text(dlg, row.text);
    // Kept scaled so that the resize after the font change restores the same size.
    const int width = ScaleToDpi(row.width), height = ScaleToDpi(row.height);
    HWND hWnd = CreateWindowExW(exStyle, row.cls, text, row.style, ScaleToDpi(row.x), ScaleToDpi(row.y), width,
                                height, hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), hInstance, 0);
    if (hWnd) {
        if (g_hControlFont) {
            SetControlFont(hWnd);
            // A list's drop-down is what its height leaves below its field,
            // which the font has just changed.
            SetWindowPos(hWnd, 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // On failure the field keeps whatever it held before.
        field = hWnd;
    }
}
