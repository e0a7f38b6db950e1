// The launcher's life: the single-instance guard, the state object, the
// window, the message loop and the teardown.
#include "Shell.h"

#include "../Display.h"
#include "../pages/Pages.h"
#include "../state/HozaDialog.h"
#include "../../res/resource.h"

#include <new>

static const char s_szMutexName[] = "_HOZA_MUTEX_";

int RunLauncher(HINSTANCE hInstance, int nCmdShow)
{
    HANDLE hMutex = CreateMutexA(0, TRUE, s_szMutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return 0;

    CHozaDialog *dlg = 0;
    try {
        dlg = CHozaDialog::GetInstance();
    } catch (const std::bad_alloc &) {
        CHozaDialog::ReleaseInstance();
        return 1;
    }

    ATOM atom = RegisterMainClass(hInstance);
    if (!atom)
        return 1;
    if (!CreateMainWindow(dlg, hInstance, nCmdShow))
        return 1;

    HACCEL hAccel = LoadAcceleratorsW(hInstance, MAKEINTRESOURCEW(IDR_ACCELERATORS));

    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, 0, 0, 0)) > 0) {
        if (TranslateAcceleratorW(msg.hwnd, hAccel, &msg) || TranslateWindowKeys(dlg, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    CHozaDialog::ReleaseInstance();
    // The controls that drew with the font are gone with the pages.
    CloseDisplay();
    UnregisterClassW(reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)), g_hInstance);
    if (hMutex)
        CloseHandle(hMutex);

    // A broken queue leaves no quit code to return.
    return got == 0 ? static_cast<int>(msg.wParam) : 1;
}
