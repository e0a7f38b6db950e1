// What both window yardsticks share: the window registered, created and
// shown as the launcher's is (a Unicode window, its class name too, so that
// the benchmark finds all three alike), and a plain message loop.
#ifndef HOZA_BENCH_YARDSTICK_H
#define HOZA_BENCH_YARDSTICK_H

#include <windows.h>

inline int RunYardstickWindow(HINSTANCE hInstance, int nCmdShow, WNDPROC proc, HICON icon, HICON smallIcon,
                              const wchar_t *title)
{
    static const wchar_t kClass[] = L"HozaDialog";
    WNDCLASSEXW wc;
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = 0;
    wc.lpszClassName = kClass;
    wc.hIconSm = smallIcon;
    if (!RegisterClassExW(&wc))
        return 1;

    HWND hWnd = CreateWindowExW(WS_EX_APPWINDOW, kClass, title, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, 0, 628, 368, 0, 0, hInstance, 0);
    if (!hWnd)
        return 1;
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);

    MSG msg;
    while (GetMessageW(&msg, 0, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

#endif
