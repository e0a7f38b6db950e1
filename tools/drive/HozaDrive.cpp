// A command-line handle on a running launcher, for scripts:
//   HozaDrive wait   waits for the launcher's window and prints its title
//   HozaDrive close  asks the launcher to close, as its close box does
//   HozaDrive tab N  selects tab N as a click on it does
//   HozaDrive rect   prints where the window is on the screen, frame and
//                    caption included, as WxH+X+Y (an X geometry)
#include "Contract.h"
#include "Driver.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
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
