// The General page: the player's four switches as check boxes.
#include "Pages.h"

#include "ControlRow.h"
#include "../Switches.h"
#include "../state/HozaDialog.h"

namespace {

const DWORD CHECK_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// The boxes stand one under another, 30 pixels apart, by setting index.
ControlRow CheckRow(int i)
{
    const ControlRow row = { L"BUTTON", SWITCHES[i].id, 20, 30 * i, SWITCHES[i].width, 20, CHECK_STYLE,
                             SWITCHES[i].text };
    return row;
}

} // namespace

void BuildGeneralPage(CHozaDialog *dlg, HWND hGeneral, HINSTANCE hInstance)
{
    // Without the page the check boxes have no parent to go on.
    if (hGeneral) {
        for (int i = 0; i < SETTING_COUNT; ++i)
            CreateRow(dlg, dlg->m_hCheck[i], CheckRow(i), hGeneral, hInstance);
    }
    for (int i = 0; i < SETTING_COUNT; ++i) {
        if (dlg->m_Settings[i])
            SendMessageW(dlg->m_hCheck[i], BM_SETCHECK, BST_CHECKED, 0);
    }
}

INT_PTR CALLBACK GeneralPageProc(HWND, UINT msg, WPARAM, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND) {
        CHozaDialog *dlg = g_pDialog;
        // Every box is read, so a loaded 2 becomes a stored 1 on the first click.
        for (int i = 0; i < SETTING_COUNT; ++i) {
            DWORD state = static_cast<DWORD>(SendMessageW(dlg->m_hCheck[i], BM_GETCHECK, 0, 0));
            if (state != dlg->m_Settings[i]) {
                dlg->m_Settings[i] = state;
                dlg->m_bModified = TRUE;
            }
        }
    }
    return FALSE;
}
