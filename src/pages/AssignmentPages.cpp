#include "Pages.h"

#include "../state/HozaDialog.h"
#include "../../res/resource.h"

#include <new>

const unsigned char g_GamepadResetTable[PAD_ASSIGN_COUNT] = {
    11, 12, 13, 14, 15, 16, 17, 18, 0, 0
};

const unsigned char g_KeyboardResetTable[KEY_ASSIGN_COUNT] = {
    13, 13, 12, 12, 11, 11, 12, 13, 0, 0, 14, 15, 16, 17, 18
};

namespace {

// What tells the two assignment pages apart.
struct AssignPage {
    int firstK;
    int count;
    int resetId;
    const unsigned char *resetTable;
};

const AssignPage s_GamepadPage = { 0, PAD_ASSIGN_COUNT, IDC_RESET_PAD, g_GamepadResetTable };
const AssignPage s_KeyboardPage = { PAD_ASSIGN_COUNT, KEY_ASSIGN_COUNT, IDC_RESET_KEY, g_KeyboardResetTable };

HWND CreateChild(const char *cls, const char *text, DWORD style, int x, int y, int w, int h,
                 HWND hParent, int id, HINSTANCE hInstance)
{
    return CreateWindowExA(0, cls, text, style, x, y, w, h, hParent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), hInstance, 0);
}

void ShowAssignment(CHozaDialog *dlg, int k)
{
    SendMessageA(dlg->m_hCombo[k], CB_SETCURSEL, AssignPositionFromValue(dlg->m_ButtonAssign[k]), 0);
}

// One list and its label. The label sits labelDx to the left of the list.
void BuildAssignment(CHozaDialog *dlg, int k, HWND hPage, int x, int y, DWORD comboStyle,
                     const char *labelText, DWORD labelStyle, int labelDx, int labelWidth,
                     HINSTANCE hInstance)
{
    char text[32];
    wsprintfA(text, "Button %d:", k + 1);

    HWND hCombo = CreateChild("COMBOBOX", text, comboStyle, x, y, 40, 300, hPage,
                              IDC_ASSIGN_COMBO + k, hInstance);
    if (hCombo)
        dlg->m_hCombo[k] = hCombo;
    FillAssignmentCombo(dlg->m_hCombo[k]);
    ShowAssignment(dlg, k);

    HWND hLabel = CreateChild("STATIC", labelText ? labelText : text, labelStyle, x - labelDx, y + 4,
                              labelWidth, 20, hPage, IDC_ASSIGN_LABEL + k, hInstance);
    if (hLabel)
        dlg->m_hLabel[k] = hLabel;
}

INT_PTR AssignPageProc(const AssignPage &page, UINT msg, WPARAM wParam)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg != WM_COMMAND)
        return FALSE;

    CHozaDialog *dlg = g_pDialog;
    WORD id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        WORD offset = static_cast<WORD>(id - (IDC_ASSIGN_COMBO + page.firstK));
        if (offset >= page.count)
            return TRUE;
        int k = page.firstK + offset;
        LRESULT p = SendMessageA(dlg->m_hCombo[k], CB_GETCURSEL, 0, 0);
        dlg->m_bModified = TRUE;
        dlg->m_ButtonAssign[k] = AssignValueFromPosition(static_cast<unsigned int>(p));
        return TRUE;
    }
    if (id == page.resetId) {
        for (int n = 0; n < page.count; ++n) {
            int k = page.firstK + n;
            dlg->m_bModified = TRUE;
            dlg->m_ButtonAssign[k] = page.resetTable[n];
            ShowAssignment(dlg, k);
        }
        return TRUE;
    }
    return FALSE;
}

} // namespace

int FillAssignmentCombo(HWND hCombo)
{
    // By position, never CB_ADDSTRING: CBS_SORT would reorder the items and
    // break position-to-value mapping.
    for (int p = 0; p < PAD_NAME_COUNT; ++p)
        SendMessageA(hCombo, CB_INSERTSTRING, p, reinterpret_cast<LPARAM>(g_pDialog->m_szPadNames[p]));
    return 1;
}

int BuildAssignmentPages(HWND hGamepad, HWND hKeyboard, const CREATESTRUCTA *cs)
{
    CHozaDialog *dlg;
    try {
        dlg = CHozaDialog::GetInstance();
    } catch (const std::bad_alloc &) {
        CHozaDialog::ReleaseInstance();
        return 0;
    }
    if (!hGamepad || !hKeyboard)
        return 0;

    HINSTANCE hInstance = cs->hInstance;
    const DWORD padStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_SORT | CBS_DROPDOWNLIST;
    const DWORD keyStyle = WS_CHILD | WS_VISIBLE | CBS_SORT | CBS_DROPDOWNLIST;

    for (int k = 0; k < PAD_ASSIGN_COUNT; ++k)
        BuildAssignment(dlg, k, hGamepad, 100 + 200 * (k / 5), 40 * (k % 5), padStyle,
                        0, WS_CHILD | WS_VISIBLE, 80, 80, hInstance);

    for (int j = 0; j < KEY_ASSIGN_COUNT; ++j)
        BuildAssignment(dlg, PAD_ASSIGN_COUNT + j, hKeyboard, 100 + 120 * (j / 5), 40 * (j % 5),
                        keyStyle, dlg->m_szKeyNames[j], WS_CHILD | WS_VISIBLE | SS_RIGHT, 55, 50,
                        hInstance);
    return 1;
}

INT_PTR CALLBACK GamepadPageProc(HWND, UINT msg, WPARAM wParam, LPARAM)
{
    return AssignPageProc(s_GamepadPage, msg, wParam);
}

INT_PTR CALLBACK KeyboardPageProc(HWND, UINT msg, WPARAM wParam, LPARAM)
{
    return AssignPageProc(s_KeyboardPage, msg, wParam);
}
