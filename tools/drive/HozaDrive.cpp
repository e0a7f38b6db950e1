// A command-line handle on a running launcher, for scripts:
//   HozaDrive wait   waits for the launcher's window and prints its title
//   HozaDrive close  asks the launcher to close, as its close box does
//   HozaDrive tab N  selects tab N as a click on it does
//   HozaDrive rect   prints where the window is on the screen, frame and
//                    caption included, as WxH+X+Y (an X geometry)
//   HozaDrive kanji  needs no launcher: prints which of the launcher's kinds
//                    of text would show kanji as boxes in this Wine prefix
//                    and code page, and ends with 1 if any would
#include "Contract.h"
#include "Driver.h"
#include "Glyphs.h"
#include "Text.h"

#include "../../src/Display.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Hidden stand-ins for the launcher's window and controls, made as it makes
// them, with its font (Display.h), so that they draw in the fonts that it
// gets; and a text in the message font, in which message boxes draw.
int CheckKanji()
{
    InitCommonControls();
    OpenDisplay();
    HWND hMain = CreateWindowExW(0, L"STATIC", L"", WS_CAPTION | WS_SYSMENU, 0, 0, 640, 380, 0, 0, 0, 0);
    if (!hMain)
        return 2;
    HWND hTab = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD, 0, 0, 400, 300, hMain, 0, 0, 0);
    TCITEMW item = TCITEMW();
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t *>(L"");
    SendMessageW(hTab, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    HWND hMessage = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 300, 40, hMain, 0, 0, 0);
    NONCLIENTMETRICSW ncm = NONCLIENTMETRICSW();
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    HFONT hMessageFont = CreateFontIndirectW(&ncm.lfMessageFont);
    SendMessageW(hMessage, WM_SETFONT, reinterpret_cast<WPARAM>(hMessageFont), FALSE);
    const struct {
        const char *name;
        HWND hWnd;
    } drawn[] = { { "caption", hMain },
                  { "message boxes", hMessage },
                  { "tabs", hTab },
                  { "check boxes", CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_AUTOCHECKBOX, 20, 0, 230, 20, hMain, 0, 0, 0) },
                  { "buttons", CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 280, 300, 120, 40, hMain, 0, 0, 0) } };
    int boxes = 0;
    for (const auto &c : drawn) {
        if (!c.hWnd)
            return 2;
        if (c.hWnd != hMain && c.hWnd != hMessage)
            SetControlFont(c.hWnd);
        if (kit::DrawsKanjiAlike(c.hWnd)) {
            std::printf("%s\n", c.name);
            boxes = 1;
        }
    }
    DestroyWindow(hMain);
    DeleteObject(hMessageFont);
    CloseDisplay();
    return boxes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    // Wine 10 gives a program that is not aware of the DPI the places of
    // 96 DPI, and the launcher is aware of it.
    SetProcessDPIAware();
    if (std::strcmp(argv[1], "kanji") == 0)
        return CheckKanji();
    HWND hWnd = 0;
    kit::WaitUntil([&] {
        hWnd = kit::FindTopLevel(0, contract::kMainClass);
        return hWnd && IsWindowVisible(hWnd);
    }, 30000);
    if (!hWnd)
        return 1;
    if (std::strcmp(argv[1], "wait") == 0) {
        // In UTF-8, as the terminal takes it.
        wchar_t title[260];
        GetWindowTextW(hWnd, title, 260);
        std::printf("%s\n", kit::MultiByte(title, CP_UTF8).c_str());
        return 0;
    }
    if (std::strcmp(argv[1], "close") == 0)
        return PostMessageW(hWnd, WM_CLOSE, 0, 0) ? 0 : 1;
    if (std::strcmp(argv[1], "rect") == 0) {
        RECT r;
        if (!GetWindowRect(hWnd, &r))
            return 1;
        std::printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
        return 0;
    }
    if (std::strcmp(argv[1], "tab") == 0 && argc == 3) {
        // TCM_SETCURFOCUS has the tab control send TCN_SELCHANGE itself.
        HWND hTab = kit::FindControl(hWnd, contract::kIdTab);
        return hTab && SendMessageW(hTab, TCM_SETCURFOCUS, std::atoi(argv[2]), 0) == 0 ? 0 : 1;
    }
    return 2;
}
