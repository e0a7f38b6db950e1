#include "Shell.h"

#include "../launch/FindFile.h"
#include "../launch/GameLaunch.h"
#include "../pages/PadWatch.h"
#include "../pages/Pages.h"
#include "../state/HozaDialog.h"
#include "../state/Settings.h"
#include "../Texts.h"
#include "../../res/resource.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

HINSTANCE g_hInstance = 0;
HDC g_hMemDC = 0;
HBITMAP g_hPicture = 0;
BITMAP g_bmPicture;
int g_nDpi = USER_DEFAULT_SCREEN_DPI;

int ScaleToDpi(int pixels)
{
    return MulDiv(pixels, g_nDpi, USER_DEFAULT_SCREEN_DPI);
}

static const char s_szMainClass[] = "HozaDialog";

// The profile read is given two bytes less than the buffer, as the
// launcher has always asked: a long title is cut after TITLE_MAX (257)
// bytes, where it has always been cut, and a UTF-8 title is cut there too.
enum { TITLE_BUFFER = MAX_PATH, TITLE_LIMIT = MAX_PATH - 2, TITLE_MAX = TITLE_LIMIT - 1 };

ATOM RegisterMainClass(HINSTANCE hInstance)
{
    WNDCLASSEXA wc;
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_CLASS_ICON));
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // Names a menu that the resources do not hold: the window has no menu
    // bar, as the class has always been registered.
    wc.lpszMenuName = "IDD_MAINDIALOG";
    wc.lpszClassName = s_szMainClass;
    wc.hIconSm = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_MAIN_SMALL));
    return RegisterClassExA(&wc);
}

static bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// p past a lower-case ASCII name that it starts with in any letter case,
// else 0.
static char *After(char *p, const char *name)
{
    while (*name)
        if ((*p++ | 0x20) != *name++)
            return 0;
    return p;
}

static char *SkipBlanks(char *p, const char *end)
{
    while (p < end && IsBlank(*p))
        ++p;
    return p;
}

// [Application] Title in the file's own bytes, found as the profile
// functions find it: in the first such section, names and values without
// the blanks around them. Returns the value and its end, or 0.
static char *FindTitleBytes(char *p, char **pEnd)
{
    bool inSection = false;
    for (;;) {
        while (*p && IsBlank(*p))
            ++p;
        if (!*p)
            return 0;
        char *next = p;
        while (*next && *next != '\r' && *next != '\n')
            ++next;
        char *end = next;
        while (IsBlank(end[-1]))
            --end;
        char *q;
        if (*p == '[') {
            if (inSection)
                return 0;
            inSection = (q = After(p + 1, "application")) && *q == ']';
        } else if (inSection && (q = After(p, "title")) && *(q = SkipBlanks(q, end)) == '=') {
            q = SkipBlanks(q + 1, end);
            *pEnd = end;
            return q;
        }
        p = next;
    }
}

// Notepad saves UTF-8 without a byte-order mark, which the profile functions
// read as ANSI text, Wine's not even byte for byte. A title in a file with
// the mark, or one that is valid UTF-8 with at least one multi-byte
// sequence, which code page 932 text practically never is, is turned into
// the ANSI code page within the same byte limit; anything else keeps what
// the profile functions read.
static void TitleFromUtf8(const char *path, char *title)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return;
    // The file's first 64 KB; a title further on is left as read above.
    char bytes[0x10000];
    WCHAR wide[sizeof bytes];
    bytes[std::fread(bytes, 1, sizeof bytes - 1, file)] = 0;
    std::fclose(file);
    bool bom = !std::strncmp(bytes, "\xEF\xBB\xBF", 3);
    char *end;
    char *value = FindTitleBytes(bytes + (bom ? 3 : 0), &end);
    if (!value)
        return;
    int cb = static_cast<int>(end - value);
    // Quotes round it, which the profile functions take off too.
    if (cb > 1 && (*value == '"' || *value == '\'') && value[cb - 1] == *value) {
        ++value;
        cb -= 2;
    }
    int n = MultiByteToWideChar(CP_UTF8, bom ? 0 : MB_ERR_INVALID_CHARS, value, cb, wide, sizeof bytes);
    if (n && (bom || n < cb)) {
        // Never more characters than bytes in the title.
        if (n > TITLE_MAX)
            n = TITLE_MAX;
        int r = 0;
        while (n && !(r = WideCharToMultiByte(CP_ACP, 0, wide, n, title, TITLE_MAX, 0, 0)))
            --n;
        title[r] = 0;
    }
}

int CreateMainWindow(HINSTANCE hInstance, int nCmdShow)
{
    g_hInstance = hInstance;
    HDC hScreen = GetDC(0);
    g_nDpi = GetDeviceCaps(hScreen, LOGPIXELSY);
    ReleaseDC(0, hScreen);
    if (!LoadSettings())
        return 0;

    // One walk for both files: a tree that holds neither is listed once.
    static const char *const s_Files[] = { "hoza.ini", "hoza.bmp" };
    char paths[2][MAX_PATH];
    unsigned found = FindAllBelowCurrentDirectory(s_Files, paths, 2);

    char title[TITLE_BUFFER];
    if (found & 1) {
        GetPrivateProfileStringA("Application", "Title", TEXT_DEFAULT_TITLE, title, TITLE_LIMIT, paths[0]);
        TitleFromUtf8(paths[0], title);
    } else
        lstrcpynA(title, TEXT_DEFAULT_TITLE, TITLE_BUFFER);

    // WM_CREATE loads the picture from this path, or the built-in one.
    HWND hWnd = CreateWindowExA(WS_EX_APPWINDOW, s_szMainClass, title,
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

static void OnCreate(HWND hWnd, const CREATESTRUCTA *cs)
{
    g_hMemDC = CreateCompatibleDC(0);

    const char *picture = static_cast<const char *>(cs->lpCreateParams);
    if (picture)
        g_hPicture = static_cast<HBITMAP>(LoadImageA(0, picture, IMAGE_BITMAP, PICTURE_WIDTH, PICTURE_HEIGHT, LR_LOADFROMFILE));
    else
        g_hPicture = static_cast<HBITMAP>(LoadImageA(g_hInstance, MAKEINTRESOURCEA(IDB_PICTURE), IMAGE_BITMAP, PICTURE_WIDTH, PICTURE_HEIGHT, LR_DEFAULTCOLOR));

    if (!g_hPicture) {
        ReleasePicture();
        PostQuitMessage(1);
    } else {
        SelectObject(g_hMemDC, g_hPicture);
        GetObjectA(g_hPicture, sizeof g_bmPicture, &g_bmPicture);
    }

    if (!BuildControls(cs, hWnd))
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
static void OnClose()
{
    if (ConfirmClose())
        ReleasePicture();
}

// With unsaved edits, asks whether to save them before the action that the
// question names; Yes saves, and the action goes on whether or not that
// worked. 0 when the user cancelled, else 1.
static int AskToSaveEdits(const char *text, const char *title)
{
    if (g_pDialog->m_bModified) {
        int answer = MessageBoxA(0, text, title, MB_YESNOCANCEL | MB_ICONWARNING | MB_SYSTEMMODAL);
        if (answer == IDCANCEL)
            return 0;
        if (answer == IDYES)
            SaveSettings();
    }
    return 1;
}

static void OnStartGame()
{
    if (AskToSaveEdits(TEXT_START_QUESTION, TEXT_START_QUESTION_TITLE))
        LaunchGame();
}

static void OnApply()
{
    if (g_pDialog->m_bModified)
        SaveSettings();
}

// Only the tab control notifies this window; which notification it is,
// not who sent it, decides.
static void OnNotify(HWND hWnd, const NMHDR *pnm)
{
    CHozaDialog *dlg = g_pDialog;
    if (pnm->code == TCN_SELCHANGE) {
        LRESULT s = SendMessageA(dlg->m_hTab, TCM_GETCURSEL, 0, 0);
        ShowWindow(dlg->m_hPageGeneral, s == 0 ? SW_SHOW : SW_HIDE);
        ShowWindow(dlg->m_hPageGamepad, s == 1 ? SW_SHOW : SW_HIDE);
        ShowWindow(dlg->m_hPageKeyboard, s != 0 && s != 1 ? SW_SHOW : SW_HIDE);
        KeepFocusOffHiddenPages();
        UpdatePadWatch();
    }
    InvalidateRect(hWnd, 0, FALSE);
}

// By the command id alone; any other command goes to DefWindowProcA, whose
// result is dropped. Esc reaches here from the dialog manager as IDCANCEL.
static void OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_START:
        OnStartGame();
        break;
    case IDC_CLOSE:
    case IDCANCEL:
        OnClose();
        break;
    case IDC_APPLY:
        OnApply();
        break;
    default: {
        // Enter on a page's Reset reaches this window from the dialog
        // manager: the page acts on it, as on a click.
        HWND hControl = reinterpret_cast<HWND>(lParam);
        HWND hParent = hControl && IsChild(hWnd, hControl) ? GetParent(hControl) : 0;
        if (hParent && hParent != hWnd)
            SendMessageA(hParent, WM_COMMAND, wParam, lParam);
        else
            DefWindowProcA(hWnd, WM_COMMAND, wParam, lParam);
        break;
    }
    }
}

int ConfirmClose()
{
    if (!AskToSaveEdits(TEXT_CLOSE_QUESTION, TEXT_CLOSE_QUESTION_TITLE))
        return 0;
    PostQuitMessage(0);
    return 1;
}

LRESULT CALLBACK MainWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        OnCreate(hWnd, reinterpret_cast<const CREATESTRUCTA *>(lParam));
        return 0;
    // The launcher never destroys its window, so a WM_DESTROY comes only
    // from outside (a test's DestroyWindow, say): edits are not lost
    // without the question.
    case WM_DESTROY:
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_ACTIVATE:
        KeepFocusAcrossActivation(hWnd, wParam);
        return 0;
    case WM_SIZE:
        // Minimised, the gamepad's buttons are seen by nobody.
        UpdatePadWatch();
        return 0;
    case WM_DRAWITEM:
        return 0;
    case WM_PAINT:
        OnPaint(hWnd);
        return 0;
    case WM_NOTIFY:
        OnNotify(hWnd, reinterpret_cast<const NMHDR *>(lParam));
        return 0;
    case WM_COMMAND:
        OnCommand(hWnd, wParam, lParam);
        return 0;
    default:
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    }
}
