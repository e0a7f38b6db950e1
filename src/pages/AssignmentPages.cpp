#include "Pages.h"

#include "ControlRow.h"
#include "PadWatch.h"
#include "../state/HozaDialog.h"
#include "../../res/resource.h"

namespace {

const DWORD LIST_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_SORT | CBS_DROPDOWNLIST;

// What tells the two assignment pages apart, for building them and for
// their procedure: which bytes and lists, the Reset button with its index
// in m_hButton, and the layout. The lists stand five to a column, 40
// pixels apart; a label sits labelDx left of its list and 4 pixels lower.
struct AssignPage {
    int firstK;
    int count;
    ControlRow reset;
    int resetButton;
    int columnWidth;
    DWORD listStyle;
    DWORD labelStyle;
    int labelDx;
    int labelWidth;
    bool keyLabels; // labelled from m_szKeyNames, else "Button n:" as the list
};

const AssignPage s_GamepadPage = {
    0, PAD_ASSIGN_COUNT, { L"BUTTON", IDC_RESET_PAD, 275, 200, 100, 40, PUSH_STYLE, TEXT_RESET }, BUTTON_RESET_PAD,
    200, LIST_STYLE | WS_VSCROLL, WS_CHILD | WS_VISIBLE, 80, 80, false
};
const AssignPage s_KeyboardPage = {
    PAD_ASSIGN_COUNT, KEY_ASSIGN_COUNT, { L"BUTTON", IDC_RESET_KEY, 275, 200, 100, 40, PUSH_STYLE, TEXT_RESET },
    BUTTON_RESET_KEY,
    120, LIST_STYLE, WS_CHILD | WS_VISIBLE | SS_RIGHT, 55, 50, true
};

int FillAssignmentCombo(const CHozaDialog *dlg, HWND hCombo)
{
    // By position, never CB_ADDSTRING: CBS_SORT would reorder the items and
    // break position-to-value mapping.
    for (int p = 0; p < PAD_NAME_COUNT; ++p)
        SendMessageW(hCombo, CB_INSERTSTRING, p, reinterpret_cast<LPARAM>(dlg->m_szPadNames[p]));
    return 1;
}

void ShowAssignment(CHozaDialog *dlg, int k)
{
    SendMessageW(dlg->m_hCombo[k], CB_SETCURSEL, AssignPositionFromValue(dlg->m_ButtonAssign[k]), 0);
}

// A Reset has no parent to go on without its page.
void BuildResetButton(CHozaDialog *dlg, const AssignPage &page, HWND hPage, HINSTANCE hInstance)
{
    if (hPage)
        CreateRow(dlg, dlg->m_hButton[page.resetButton], page.reset, hPage, hInstance);
}

// A screen reader names a control without text of its own, as a list is,
// after the static text just before it in the sibling order.
void PutLabelBefore(HWND hLabel, HWND hList)
{
    if (!hLabel || !hList)
        return;
    HWND hBefore = GetWindow(hList, GW_HWNDPREV);
    SetWindowPos(hLabel, hBefore ? hBefore : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Each list is made, filled and set before its label, which then goes
// before it in the sibling order.
void BuildAssignmentPage(CHozaDialog *dlg, const AssignPage &page, HWND hPage, HINSTANCE hInstance)
{
    for (int n = 0; n < page.count; ++n) {
        const int k = page.firstK + n;
        const int x = 100 + page.columnWidth * (n / 5);
        const int y = 40 * (n % 5);
        // The format has one number and no other field, so the text is
        // no longer than the format.
        wchar_t text[TEXT_CHARS];
        wsprintfW(text, Text(dlg, TEXT_BUTTON_FORMAT), k + 1);

        const ControlRow list = { L"COMBOBOX", IDC_ASSIGN_COMBO + k, x, y, 40, 300, page.listStyle, NO_TEXT };
        CreateRow(dlg, dlg->m_hCombo[k], list, hPage, hInstance, 0, text);
        FillAssignmentCombo(dlg, dlg->m_hCombo[k]);
        ShowAssignment(dlg, k);

        const ControlRow label = { L"STATIC", IDC_ASSIGN_LABEL + k, x - page.labelDx, y + 4, page.labelWidth, 20,
                                   page.labelStyle, NO_TEXT };
        CreateRow(dlg, dlg->m_hLabel[k], label, hPage, hInstance, 0, page.keyLabels ? dlg->m_szKeyNames[n] : text);
        PutLabelBefore(dlg->m_hLabel[k], dlg->m_hCombo[k]);
    }
    // Tab follows the order of the siblings: the Reset, made before the
    // lists, comes after them as the eye reads the page.
    SetWindowPos(dlg->m_hButton[page.resetButton], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

INT_PTR AssignPageProc(CHozaDialog *dlg, const AssignPage &page, UINT msg, WPARAM wParam)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg != WM_COMMAND)
        return FALSE;

    WORD id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        WORD offset = static_cast<WORD>(id - (IDC_ASSIGN_COMBO + page.firstK));
        if (offset >= page.count)
            return TRUE;
        int k = page.firstK + offset;
        LRESULT p = SendMessageW(dlg->m_hCombo[k], CB_GETCURSEL, 0, 0);
        dlg->m_bModified = TRUE;
        dlg->m_ButtonAssign[k] = AssignValueFromPosition(static_cast<unsigned int>(p));
        return TRUE;
    }
    // A Reset restores its page's part of the defaults: the two pages'
    // Resets together restore the defaults, whatever these become.
    if (id == page.reset.id) {
        for (int n = 0; n < page.count; ++n) {
            int k = page.firstK + n;
            dlg->m_bModified = TRUE;
            dlg->m_ButtonAssign[k] = g_DefaultButtonAssign[k];
            ShowAssignment(dlg, k);
        }
        return TRUE;
    }
    return FALSE;
}

} // namespace

void BuildResetButtons(CHozaDialog *dlg, HINSTANCE hInstance)
{
    BuildResetButton(dlg, s_GamepadPage, dlg->m_hPageGamepad, hInstance);
    BuildResetButton(dlg, s_KeyboardPage, dlg->m_hPageKeyboard, hInstance);
}

int BuildAssignmentPages(CHozaDialog *dlg, HWND hGamepad, HWND hKeyboard, const CREATESTRUCTW *cs)
{
    if (!dlg || !hGamepad || !hKeyboard)
        return 0;

    BuildAssignmentPage(dlg, s_GamepadPage, hGamepad, cs->hInstance);
    BuildAssignmentPage(dlg, s_KeyboardPage, hKeyboard, cs->hInstance);
    return 1;
}

INT_PTR CALLBACK GamepadPageProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CHozaDialog *dlg = g_pDialog;
    if (msg == WM_TIMER) {
        OnPadTimer(dlg, wParam);
        return TRUE;
    }
    if (msg == WM_CTLCOLORSTATIC) {
        // A dialog procedure answers this one with the brush itself.
        return reinterpret_cast<INT_PTR>(PadLabelColours(dlg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    }
    return AssignPageProc(dlg, s_GamepadPage, msg, wParam);
}

INT_PTR CALLBACK KeyboardPageProc(HWND, UINT msg, WPARAM wParam, LPARAM)
{
    return AssignPageProc(g_pDialog, s_KeyboardPage, msg, wParam);
}
