// The yardstick of the start-up, memory and size figures: the least a
// program needs to show one window, registered, created and shown as the
// launcher does it, built with the same toolchain and options.
#include "Yardstick.h"

#include <windows.h>

static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    HICON icon = LoadIconA(0, IDI_APPLICATION);
    return RunYardstickWindow(hInstance, nCmdShow, WndProc, icon, icon, L"minwin");
}
