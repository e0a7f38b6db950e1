#include "Shell.h"

#include "../Display.h"
#include "../launch/FindFile.h"
#include "../launch/GameLaunch.h"
#include "../pages/PadWatch.h"
#include "../pages/Pages.h"
#include "../state/HozaDialog.h"
#include "../state/Language.h"
#include "../state/Settings.h"
#include "../state/Title.h"
#include "../../res/resource.h"

#include <commctrl.h>

HINSTANCE g_hInstance = 0;
HDC g_hMemDC = 0;
HBITMAP g_hPicture = 0;
BITMAP g_bmPicture;

// A Unicode window: its texts reach the screen as they are, whatever the
// system's code page.
static const wchar_t s_szMainClass[] = L"HozaDialog";

ATOM RegisterMainClass(HINSTANCE hInstance)
{
    WNDCLASSEXW wc;
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconW(hInstance, MAKEINTRESOURCEW(IDI_CLASS_ICON));
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // Names a menu that the resources do not hold, so the window has no
    // menu bar.
    wc.lpszMenuName = L"IDD_MAINDIALOG";
    wc.lpszClassName = s_szMainClass;
    wc.hIconSm = LoadIconW(hInstance, MAKEINTRESOURCEW(IDI_MAIN_SMALL));
    return RegisterClassExW(&wc);
}

int CreateMainWindow(CHozaDialog *dlg, HINSTANCE hInstance, int nCmdShow)
{
    g_hInstance = hInstance;
    OpenDisplay();
    if (!LoadSettings(dlg))
        return 0;

    // One walk for both files: a tree that holds neither is listed once.
    static const char *const s_Files[] = { "hoza.ini", "hoza.bmp" };
    char paths[2][MAX_PATH];
    unsigned found = FindAllBelowCurrentDirectory(s_Files, paths, 2);

    // hoza.ini, read once: the texts, then the title.
    CIniFile ini;
    OpenIniFile((found & 1) ? paths[0] : 0, ini);
    ChooseTexts(dlg, ini);
    wchar_t title[TITLE_BUFFER];
    ReadTitle(ini, Text(dlg, TEXT_DEFAULT_TITLE), title);
    CloseIniFile(ini);

    // WM_CREATE loads the picture from this path, or the built-in one.
    HWND hWnd = CreateWindowExW(WS_EX_APPWINDOW, s_szMainClass, title,
                                WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, 0, ScaleToDpi(MAIN_WIDTH), ScaleToDpi(MAIN_HEIGHT),
                                0, 0, hInstance, (found & 2) ? paths[1] : 0);
    if (!hWnd)
        return 0;
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);
    return 1;
}

// The DC goes first so that the picture is no longer selected into it.
static void ReleasePicture()
{
    if (g_hMemDC) {
        DeleteDC(g_hMemDC);
        g_hMemDC = 0;
    }
    if (g_hPicture) {
        DeleteObject(g_hPicture);
        g_hPicture = 0;
    }
}

static void OnCreate(CHozaDialog *dlg, HWND hWnd, const CREATESTRUCTW *cs)
{
    g_hMemDC = CreateCompatibleDC(0);

    const char *picture = static_cast<const char *>(cs->lpCreateParams);
    if (picture) {
        if (IsLoadablePictureFile(picture))
            g_hPicture = static_cast<HBITMAP>(LoadImageA(0, picture, IMAGE_BITMAP, PICTURE_WIDTH, PICTURE_HEIGHT, LR_LOADFROMFILE));
    } else {
        g_hPicture = static_cast<HBITMAP>(LoadImageA(g_hInstance, MAKEINTRESOURCEA(IDB_PICTURE), IMAGE_BITMAP, PICTURE_WIDTH, PICTURE_HEIGHT, LR_DEFAULTCOLOR));
    }

    if (!g_hPicture) {
        ReleasePicture();
        PostQuitMessage(1);
    } else {
        SelectObject(g_hMemDC, g_hPicture);
        GetObjectA(g_hPicture, sizeof g_bmPicture, &g_bmPicture);
    }

    if (!BuildControls(dlg, cs, hWnd))
        PostQuitMessage(1);
}

static void OnPaint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    if (g_hPicture) {
        // Smooth where the DPI makes it larger; a plain copy at 96.
        SetStretchBltMode(hdc, HALFTONE);
        StretchBlt(hdc, ScaleToDpi(PICTURE_X), 0, ScaleToDpi(g_bmPicture.bmWidth), ScaleToDpi(g_bmPicture.bmHeight),
                   g_hMemDC, 0, 0, g_bmPicture.bmWidth, g_bmPicture.bmHeight, SRCCOPY);
    }
    EndPaint(hWnd, &ps);
}

// The window stays: the loop ends at the quit that ConfirmClose posts.
static void OnClose(CHozaDialog *dlg)
{
    if (ConfirmClose(dlg))
        ReleasePicture();
}

// A save that fails says so: the edits stay marked as unsaved, and the
// player knows that they did not stick.
static int SaveOrReport(CHozaDialog *dlg)
{
    if (SaveSettings(dlg))
        return 1;
    MessageBoxW(0, Text(dlg, TEXT_SAVE_FAILED), Text(dlg, TEXT_ERROR_TITLE), MB_SYSTEMMODAL | MB_ICONERROR);
    return 0;
}

// With unsaved edits, asks whether to save them before the action that the
// question names. 0 when the action must not go on: the user cancelled, or
// the save that Yes asked for failed (the edits would be lost). Else 1.
static int AskToSaveEdits(CHozaDialog *dlg, int text, int title)
{
    if (dlg->m_bModified) {
        int answer = MessageBoxW(0, Text(dlg, text), Text(dlg, title), MB_YESNOCANCEL | MB_ICONWARNING | MB_SYSTEMMODAL);
        if (answer == IDCANCEL)
            return 0;
        if (answer == IDYES)
            return SaveOrReport(dlg);
    }
    return 1;
}

static void OnStartGame(CHozaDialog *dlg)
{
    if (AskToSaveEdits(dlg, TEXT_START_QUESTION, TEXT_START_QUESTION_TITLE))
        LaunchGame(dlg);
}

static void OnApply(CHozaDialog *dlg)
{
    if (dlg->m_bModified)
        SaveOrReport(dlg);
}

// Only the tab control notifies this window; which notification it is,
// not who sent it, decides.
static void OnNotify(CHozaDialog *dlg, HWND hWnd, const NMHDR *pnm)
{
    if (pnm->code == TCN_SELCHANGE) {
        LRESULT s = SendMessageW(dlg->m_hTab, TCM_GETCURSEL, 0, 0);
        ShowWindow(dlg->m_hPageGeneral, s == 0 ? SW_SHOW : SW_HIDE);
        ShowWindow(dlg->m_hPageGamepad, s == 1 ? SW_SHOW : SW_HIDE);
        ShowWindow(dlg->m_hPageKeyboard, s != 0 && s != 1 ? SW_SHOW : SW_HIDE);
        KeepFocusOffHiddenPages(dlg);
        UpdatePadWatch(dlg);
    }
    InvalidateRect(hWnd, 0, FALSE);
}

// By the command id alone; any other command goes to DefWindowProcW, whose
// result is dropped. Esc reaches here from the dialog manager as IDCANCEL.
static void OnCommand(CHozaDialog *dlg, HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_START:
        OnStartGame(dlg);
        break;
    case IDC_CLOSE:
    case IDCANCEL:
        OnClose(dlg);
        break;
    case IDC_APPLY:
        OnApply(dlg);
        break;
    default: {
        // Enter on a page's Reset reaches this window from the dialog
        // manager: the page acts on it, as on a click.
        HWND hControl = reinterpret_cast<HWND>(lParam);
        HWND hParent = hControl && IsChild(hWnd, hControl) ? GetParent(hControl) : 0;
        if (hParent && hParent != hWnd)
            SendMessageW(hParent, WM_COMMAND, wParam, lParam);
        else
            DefWindowProcW(hWnd, WM_COMMAND, wParam, lParam);
        break;
    }
    }
}

int ConfirmClose(CHozaDialog *dlg)
{
    if (!AskToSaveEdits(dlg, TEXT_CLOSE_QUESTION, TEXT_CLOSE_QUESTION_TITLE))
        return 0;
    PostQuitMessage(0);
    return 1;
}

LRESULT CALLBACK MainWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CHozaDialog *dlg = g_pDialog;
    switch (msg) {
    case WM_CREATE:
        OnCreate(dlg, hWnd, reinterpret_cast<const CREATESTRUCTW *>(lParam));
        return 0;
    // The launcher never destroys its window, so a WM_DESTROY comes only
    // from outside (a test's DestroyWindow, say): edits are not lost
    // without the question.
    case WM_DESTROY:
    case WM_CLOSE:
        OnClose(dlg);
        return 0;
    case WM_ACTIVATE:
        KeepFocusAcrossActivation(dlg, hWnd, wParam);
        return 0;
    case WM_SIZE:
        // Minimised, the gamepad's buttons are seen by nobody.
        UpdatePadWatch(dlg);
        return 0;
    case WM_DRAWITEM:
        return 0;
    case WM_PAINT:
        OnPaint(hWnd);
        return 0;
    case WM_NOTIFY:
        OnNotify(dlg, hWnd, reinterpret_cast<const NMHDR *>(lParam));
        return 0;
    case WM_COMMAND:
        OnCommand(dlg, hWnd, wParam, lParam);
        return 0;
    default:
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}
