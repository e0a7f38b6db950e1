// The tab control with its three pages, and the main window's push buttons.
#include "Pages.h"

#include "ControlRow.h"
#include "../Texts.h"
#include "../shell/Shell.h"
#include "../state/HozaDialog.h"
#include "../../res/resource.h"

#include <commctrl.h>

namespace {

// The pages are the tab control's children: the dialog manager reaches
// their controls only through a control parent.
const ControlRow s_Tab = {
    WC_TABCONTROLA, IDC_TAB, 0, 0, 400, 300, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0
};
const DWORD TAB_EX_STYLE = WS_EX_CONTROLPARENT;

// By button index: Start game, Close, Apply on the main window; the pages'
// Resets follow them.
const ControlRow s_Buttons[] = {
    { "BUTTON", IDC_START, 280, 300, 120, 40, PUSH_STYLE, TEXT_START },
    { "BUTTON", IDC_CLOSE, 400, 300, 120, 40, PUSH_STYLE, TEXT_CLOSE },
    { "BUTTON", IDC_APPLY, 520, 300, 100, 40, PUSH_STYLE, TEXT_APPLY },
};

// Inserted one by one at index 0, so they end up in reverse order.
const char *const s_TabTexts[] = { TEXT_TAB_KEYBOARD, TEXT_TAB_GAMEPAD, TEXT_TAB_GENERAL };

// A page's template is in dialog units, which follow its font; but a
// font's sizes round differently at each DPI (here a unit is 6 x 12 pixels
// at 96, 8 x 17 at 144), and the page would come out smaller than its
// controls. So away from 96 a page takes its place of 96 DPI, in units of
// 6 x 12 rounded as the dialog manager rounds them, scaled as every control.
#define PAGE_AT_96(units) PAGE_AT_96_(units)
#define PAGE_AT_96_(x, y, cx, cy) { ((x) * 6 + 2) / 4, ((y) * 12 + 4) / 8, ((cx) * 6 + 2) / 4, ((cy) * 12 + 4) / 8 }
const short s_PagesAt96[3][4] = {
    PAGE_AT_96(PAGE_GENERAL_UNITS), PAGE_AT_96(PAGE_GAMEPAD_UNITS), PAGE_AT_96(PAGE_KEYBOARD_UNITS)
};

void CreatePage(HWND &field, int page, DLGPROC proc, HWND hTab, HINSTANCE hInstance)
{
    HWND hPage = CreateDialogParamA(hInstance, MAKEINTRESOURCEA(IDD_PAGE_GENERAL + page), hTab, proc, 0);
    if (!hPage)
        return;
    field = hPage;
    if (g_nDpi != USER_DEFAULT_SCREEN_DPI) {
        const short *at96 = s_PagesAt96[page];
        SetWindowPos(hPage, 0, ScaleToDpi(at96[0]), ScaleToDpi(at96[1]), ScaleToDpi(at96[2]), ScaleToDpi(at96[3]),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int FailBuild(HWND hWnd)
{
    MessageBoxA(hWnd, TEXT_BUILD_FAILED, TEXT_ERROR_TITLE, MB_OK | MB_ICONERROR);
    PostQuitMessage(1);
    return 0;
}

} // namespace

int BuildControls(const CREATESTRUCTA *cs, HWND hWnd)
{
    CHozaDialog *dlg = g_pDialog;
    HINSTANCE hInstance = cs->hInstance;

    InitCommonControls();

    CreateRow(dlg->m_hTab, s_Tab, hWnd, hInstance, TAB_EX_STYLE);
    if (!dlg->m_hTab)
        return FailBuild(hWnd);

    for (size_t i = 0; i < sizeof s_TabTexts / sizeof s_TabTexts[0]; ++i) {
        TCITEMA item = TCITEMA();
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char *>(s_TabTexts[i]);
        SendMessageA(dlg->m_hTab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(dlg->m_hTab, TCM_SETCURSEL, 0, 0);

    CreatePage(dlg->m_hPageGeneral, 0, GeneralPageProc, dlg->m_hTab, hInstance);
    CreatePage(dlg->m_hPageGamepad, 1, GamepadPageProc, dlg->m_hTab, hInstance);
    CreatePage(dlg->m_hPageKeyboard, 2, KeyboardPageProc, dlg->m_hTab, hInstance);

    for (size_t i = 0; i < sizeof s_Buttons / sizeof s_Buttons[0]; ++i)
        CreateRow(dlg->m_hButton[i], s_Buttons[i], hWnd, hInstance);
    BuildResetButtons(hInstance);

    BuildGeneralPage(dlg->m_hPageGeneral, hInstance);

    if (!BuildAssignmentPages(dlg->m_hPageGamepad, dlg->m_hPageKeyboard, cs))
        return FailBuild(hWnd);

    for (int i = 0; i < BUTTON_COUNT; ++i)
        MakePlainOnFocusLoss(dlg->m_hButton[i]);

    ShowWindow(dlg->m_hTab, SW_SHOW);
    ShowWindow(dlg->m_hPageGeneral, SW_SHOW);
    ShowWindow(dlg->m_hPageGamepad, SW_HIDE);
    ShowWindow(dlg->m_hPageKeyboard, SW_HIDE);
    return 1;
}
