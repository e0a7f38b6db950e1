// The yardstick of the start-up and memory figures: the launcher's window
// and nothing else. The same main window, tab control, three pages from the
// same templates, 25 filled drop-down lists with their labels, buttons and
// check boxes, built by the plainest calls in the wide form; no registry,
// no search, no picture, no state object, and on code page 932, where the
// benchmark runs, no font. Built with the same toolchain and options.
#include <windows.h>
#include <commctrl.h>

#include "../res/resource.h"
#include "Yardstick.h"

namespace {

const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kStop = kChild | WS_TABSTOP; // what the keyboard reaches

HWND Child(const wchar_t *cls, const wchar_t *text, DWORD style, int x, int y, int w, int h, HWND parent, int id,
           DWORD exStyle = 0)
{
    return CreateWindowExW(exStyle, cls, text, style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(0), 0);
}

INT_PTR CALLBACK PageProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

HWND Page(int id, HWND tab)
{
    return CreateDialogParamW(GetModuleHandleW(0), MAKEINTRESOURCEW(id), tab, PageProc, 0);
}

// A list with the nine items, the default assignment selected, and its
// label to the left, just before it in the sibling order.
void List(HWND page, int k, int x, int y, DWORD style, const wchar_t *label, DWORD labelStyle, int labelDx,
          int labelWidth)
{
    static const wchar_t *const items[] = { L"-", L"A", L"B", L"C", L"X", L"Y", L"Z", L"L", L"R" };
    static const int selected[] = { 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 3, 3, 2, 2, 1, 1, 2, 3, 0, 0, 4, 5, 6, 7, 8 };
    wchar_t text[32];
    wsprintfW(text, L"Button %d:", k + 1);
    HWND list = Child(L"COMBOBOX", text, style, x, y, 40, 300, page, 1024 + k);
    for (int p = 0; p < 9; ++p)
        SendMessageW(list, CB_INSERTSTRING, p, reinterpret_cast<LPARAM>(items[p]));
    SendMessageW(list, CB_SETCURSEL, selected[k], 0);
    HWND hLabel = Child(L"STATIC", label ? label : text, labelStyle, x - labelDx, y + 4, labelWidth, 20, page, 2048 + k);
    HWND hBefore = GetWindow(list, GW_HWNDPREV);
    SetWindowPos(hLabel, hBefore ? hBefore : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Build(HWND hWnd)
{
    InitCommonControls();
    HWND tab = Child(WC_TABCONTROLW, 0, kStop | WS_CLIPSIBLINGS, 0, 0, 400, 300, hWnd, 16, WS_EX_CONTROLPARENT);
    const wchar_t *const tabs[] = { L"キーボード", L"ゲームパッド", L"全般" };
    for (int i = 0; i < 3; ++i) {
        TCITEMW item = TCITEMW();
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t *>(tabs[i]);
        SendMessageW(tab, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(tab, TCM_SETCURSEL, 0, 0);
    HWND general = Page(IDD_PAGE_GENERAL, tab);
    HWND gamepad = Page(IDD_PAGE_GAMEPAD, tab);
    HWND keyboard = Page(IDD_PAGE_KEYBOARD, tab);

    Child(L"BUTTON", L"ゲーム開始(&S)", kStop, 280, 300, 120, 40, hWnd, 0x1000);
    Child(L"BUTTON", L"閉じる(&C)", kStop, 400, 300, 120, 40, hWnd, 0x1001);
    Child(L"BUTTON", L"適用(&A)", kStop, 520, 300, 100, 40, hWnd, 0x1002);
    Child(L"BUTTON", L"リセット(&R)", kStop, 275, 200, 100, 40, gamepad, 0x1003);
    Child(L"BUTTON", L"リセット(&R)", kStop, 275, 200, 100, 40, keyboard, 0x1004);

    const DWORD check = kStop | BS_AUTOCHECKBOX;
    Child(L"BUTTON", L"画面描画のちらつきを抑える", check, 20, 0, 230, 20, general, 0x201);
    HWND music = Child(L"BUTTON", L"BGM および ME を演奏する", check, 20, 30, 220, 20, general, 0x202);
    HWND sound = Child(L"BUTTON", L"BGS および SE を演奏する", check, 20, 60, 210, 20, general, 0x203);
    Child(L"BUTTON", L"フルスクリーンで起動", check, 20, 90, 185, 20, general, 0x204);
    SendMessageW(music, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(sound, BM_SETCHECK, BST_CHECKED, 0);

    static const wchar_t *const keys[] = { L"Space:", L"Enter:", L"Esc:", L"Num 0:", L"Shift:", L"Z:", L"X:", L"C:",
                                           L"V:", L"B:", L"A:", L"S:", L"D:", L"Q:", L"W:" };
    for (int k = 0; k < 10; ++k)
        List(gamepad, k, 100 + 200 * (k / 5), 40 * (k % 5), kStop | WS_VSCROLL | CBS_SORT | CBS_DROPDOWNLIST,
             0, kChild, 80, 80);
    for (int j = 0; j < 15; ++j)
        List(keyboard, 10 + j, 100 + 120 * (j / 5), 40 * (j % 5), kStop | CBS_SORT | CBS_DROPDOWNLIST,
             keys[j], kChild | SS_RIGHT, 55, 50);

    ShowWindow(tab, SW_SHOW);
    ShowWindow(general, SW_SHOW);
    ShowWindow(gamepad, SW_HIDE);
    ShowWindow(keyboard, SW_HIDE);
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) {
        Build(hWnd);
        return 0;
    }
    if (msg == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    return RunYardstickWindow(hInstance, nCmdShow, WndProc, 0, LoadIconW(hInstance, MAKEINTRESOURCEW(IDI_MAIN_SMALL)),
                              L"Hoza - 起動メニュー");
}
