// The whole window's controls: the tab control with its three pages, the
// main window's push buttons, and through the pages' own builders
// everything on them.
#include "Pages.h"

#include "ControlRow.h"
#include "../Display.h"
#include "../state/HozaDialog.h"
#include "../../res/resource.h"

#include <commctrl.h>

namespace {

// The pages are the tab control's children: the dialog manager reaches
// their controls only through a control parent.
const ControlRow s_Tab = {
    WC_TABCONTROLW, IDC_TAB, 0, 0, 400, 300, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, NO_TEXT
};
const DWORD TAB_EX_STYLE = WS_EX_CONTROLPARENT;

// By button index: Start game, Close, Apply on the main window; the pages'
// Resets follow them.
const ControlRow s_Buttons[] = {
    { L"BUTTON", IDC_START, 280, 300, 120, 40, PUSH_STYLE, TEXT_START },
    { L"BUTTON", IDC_CLOSE, 400, 300, 120, 40, PUSH_STYLE, TEXT_CLOSE },
    { L"BUTTON", IDC_APPLY, 520, 300, 100, 40, PUSH_STYLE, TEXT_APPLY },
};
static_assert(sizeof s_Buttons / sizeof s_Buttons[0] == BUTTON_RESET_PAD && BUTTON_RESET_KEY == BUTTON_RESET_PAD + 1
                  && BUTTON_COUNT == BUTTON_RESET_KEY + 1,
              "m_hButton holds this table's buttons, then the Gamepad's and the Keyboard's Reset");

// Inserted one by one at index 0, so they end up in reverse order.
const unsigned char s_TabTexts[] = { TEXT_TAB_KEYBOARD, TEXT_TAB_GAMEPAD, TEXT_TAB_GENERAL };

// Page p is made from template IDD_PAGE_GENERAL + p.
static_assert(IDD_PAGE_GAMEPAD == IDD_PAGE_GENERAL + 1 && IDD_PAGE_KEYBOARD == IDD_PAGE_GENERAL + 2,
              "the page templates' ids follow each other");

// A page's template is in dialog units, which follow its font: a font's
// sizes round differently at each DPI (here a unit is 6 x 12 pixels at 96,
// 8 x 17 at 144), and the font differs by language. So away from 96 DPI on
// a Japanese system a page takes its place there, in the dialog unit of
// that system, rounded as the dialog manager rounds it, scaled as every
// control.
enum { BASE_UNIT_X = 6, BASE_UNIT_Y = 12 };
// Four horizontal and eight vertical dialog units to a base unit.
constexpr short PixelsAcross(int units) { return static_cast<short>((units * BASE_UNIT_X + 2) / 4); }
constexpr short PixelsDown(int units) { return static_cast<short>((units * BASE_UNIT_Y + 4) / 8); }
#define PAGE_AT_96(units) PAGE_AT_96_(units)
#define PAGE_AT_96_(x, y, cx, cy) { PixelsAcross(x), PixelsDown(y), PixelsAcross(cx), PixelsDown(cy) }
const short s_PagesAt96[3][4] = {
    PAGE_AT_96(PAGE_GENERAL_UNITS), PAGE_AT_96(PAGE_GAMEPAD_UNITS), PAGE_AT_96(PAGE_KEYBOARD_UNITS)
};

void CreatePage(HWND &field, int page, DLGPROC proc, HWND hTab, HINSTANCE hInstance)
{
    HWND hPage = CreateDialogParamW(hInstance, MAKEINTRESOURCEW(IDD_PAGE_GENERAL + page), hTab, proc, 0);
    if (!hPage)
        return;
    field = hPage;
    if (!PagesAsDesigned()) {
        const short *at96 = s_PagesAt96[page];
        SetWindowPos(hPage, 0, ScaleToDpi(at96[0]), ScaleToDpi(at96[1]), ScaleToDpi(at96[2]), ScaleToDpi(at96[3]),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int FailBuild(const CHozaDialog *dlg, HWND hWnd)
{
    MessageBoxW(hWnd, Text(dlg, TEXT_BUILD_FAILED), Text(dlg, TEXT_ERROR_TITLE), MB_OK | MB_ICONERROR);
    PostQuitMessage(1);
    return 0;
}

} // namespace

int BuildControls(CHozaDialog *dlg, const CREATESTRUCTW *cs, HWND hWnd)
{
    HINSTANCE hInstance = cs->hInstance;

    InitCommonControls();

    CreateRow(dlg, dlg->m_hTab, s_Tab, hWnd, hInstance, TAB_EX_STYLE);
    if (!dlg->m_hTab)
        return FailBuild(dlg, hWnd);

    for (size_t i = 0; i < sizeof s_TabTexts / sizeof s_TabTexts[0]; ++i) {
        TCITEMW item = TCITEMW();
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t *>(Text(dlg, s_TabTexts[i]));
        SendMessageW(dlg->m_hTab, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(dlg->m_hTab, TCM_SETCURSEL, 0, 0);

    CreatePage(dlg->m_hPageGeneral, 0, GeneralPageProc, dlg->m_hTab, hInstance);
    CreatePage(dlg->m_hPageGamepad, 1, GamepadPageProc, dlg->m_hTab, hInstance);
    CreatePage(dlg->m_hPageKeyboard, 2, KeyboardPageProc, dlg->m_hTab, hInstance);

    for (size_t i = 0; i < sizeof s_Buttons / sizeof s_Buttons[0]; ++i)
        CreateRow(dlg, dlg->m_hButton[i], s_Buttons[i], hWnd, hInstance);
    BuildResetButtons(dlg, hInstance);

    BuildGeneralPage(dlg, dlg->m_hPageGeneral, hInstance);

    if (!BuildAssignmentPages(dlg, dlg->m_hPageGamepad, dlg->m_hPageKeyboard, cs))
        return FailBuild(dlg, hWnd);

    for (int i = 0; i < BUTTON_COUNT; ++i)
        MakePlainOnFocusLoss(dlg->m_hButton[i]);

    ShowWindow(dlg->m_hTab, SW_SHOW);
    ShowWindow(dlg->m_hPageGeneral, SW_SHOW);
    ShowWindow(dlg->m_hPageGamepad, SW_HIDE);
    ShowWindow(dlg->m_hPageKeyboard, SW_HIDE);
    return 1;
}
