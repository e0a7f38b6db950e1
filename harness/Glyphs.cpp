/*
 * Tells whether a window draws two different kanji as the same picture. It puts one kanji in as
 * the window's label, renders the window into a memory bitmap, then does the same with a second
 * kanji and compares the two pixel sets before putting the old label back. Label and SetLabel use
 * the first item of a tab control and the window text otherwise. Drawn draws only the caption bar
 * of a window with a caption and asks any other window to print its client area.
 */
#include "Glyphs.h"

#include "Driver.h"
#include "Bitmaps.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace kit {

namespace {

// Both bits of WS_CAPTION must be set, the border and the dialog frame.
bool HasCaption(HWND hWnd) { return (GetWindowLongW(hWnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }

bool IsTab(HWND hWnd) { return ClassOf(hWnd) == WC_TABCONTROLW; }

std::wstring Label(HWND hWnd)
{
    wchar_t text[260] = L"";
    if (IsTab(hWnd)) {
        TCITEMW item = TCITEMW();
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 260;
        // The item points at this process's buffer, so the tab control must belong to this
        // process.
        SendMessageW(hWnd, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    } else {
        GetWindowTextW(hWnd, text, 260);
    }
    return text;
}

void SetLabel(HWND hWnd, const wchar_t *label)
{
    if (IsTab(hWnd)) {
        TCITEMW item = TCITEMW();
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t *>(label);
        SendMessageW(hWnd, TCM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    } else {
        SetWindowTextW(hWnd, label);
    }
}

// Drawn into memory, so that neither a hidden window nor one covered on the
// screen hides it. A frame draws only on the screen, so a caption is drawn
// by the call that draws the frame's caption, in its font.
std::vector<DWORD> Drawn(HWND hWnd)
{
    RECT r;
    GetWindowRect(hWnd, &r);
    const bool caption = HasCaption(hWnd);
    const int width = r.right - r.left;
    // A window with a caption is drawn only as its caption bar: the full window width and
    // SM_CYCAPTION high.
    const int height = caption ? GetSystemMetrics(SM_CYCAPTION) : r.bottom - r.top;
    HDC screen = GetDC(0);
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(0, screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all = { 0, 0, width, height };
    // The white fill gives both drawings the same background wherever the window paints nothing.
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (caption)
        DrawCaption(hWnd, mem, &all, DC_ACTIVE | DC_TEXT);
    else
        SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_ERASEBKGND);
    SelectObject(mem, old);
    DeleteDC(mem);
    std::vector<DWORD> pixels = BitmapPixels(bmp, width, height);
    DeleteObject(bmp);
    return pixels;
}

} // namespace

bool DrawsKanjiAlike(HWND hWnd)
{
    const std::wstring saved = Label(hWnd);
    SetLabel(hWnd, L"開");
    const std::vector<DWORD> first = Drawn(hWnd);
    SetLabel(hWnd, L"閉");
    // Identical pixels for two different kanji mean both came out as the same missing-glyph box.
    const bool alike = Drawn(hWnd) == first;
    SetLabel(hWnd, saved.c_str());
    return alike;
}

} // namespace kit
