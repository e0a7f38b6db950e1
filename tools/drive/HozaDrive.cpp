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

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Hidden stand-ins for the launcher's window and controls, made as it makes
// them (no font set), so that they draw in the fonts that it gets.
int CheckKanji()
{
    InitCommonControls();
    HWND hMain = CreateWindowExA(0, "STATIC", "", WS_CAPTION | WS_SYSMENU, 0, 0, 640, 380, 0, 0, 0, 0);
    if (!hMain)
        return 2;
    HWND hTab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 0, 400, 300, hMain, 0, 0, 0);
    TCITEMA item = TCITEMA();
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char *>("");
    SendMessageA(hTab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    const struct {
        const char *name;
        HWND hWnd;
    } drawn[] = { { "caption", hMain },
                  { "tabs", hTab },
                  { "check boxes", CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 20, 0, 230, 20, hMain, 0, 0, 0) },
                  { "buttons", CreateWindowExA(0, "BUTTON", "", WS_CHILD, 280, 300, 120, 40, hMain, 0, 0, 0) } };
    int boxes = 0;
    for (const auto &c : drawn) {
        if (!c.hWnd)
            return 2;
        if (kit::DrawsKanjiAlike(c.hWnd)) {
            std::printf("%s\n", c.name);
            boxes = 1;
        }
    }
    DestroyWindow(hMain);
    return boxes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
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
        char title[260];
        GetWindowTextA(hWnd, title, sizeof title);
        std::printf("%s\n", title);
        return 0;
    }
    if (std::strcmp(argv[1], "close") == 0)
        return PostMessageA(hWnd, WM_CLOSE, 0, 0) ? 0 : 1;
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
        return hTab && SendMessageA(hTab, TCM_SETCURFOCUS, std::atoi(argv[2]), 0) == 0 ? 0 : 1;
    }
    return 2;
}
