// The General page: the player's four switches as check boxes.
#include "Pages.h"

#include "ControlRow.h"
#include "../state/HozaDialog.h"
#include "../../res/resource.h"

namespace {

const DWORD CHECK_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// By setting index.
const ControlRow s_Checks[SETTING_COUNT] = {
    { L"BUTTON", IDC_VSYNC, 20, 0, 230, 20, CHECK_STYLE, TEXT_VSYNC },
    { L"BUTTON", IDC_MUSIC, 20, 30, 220, 20, CHECK_STYLE, TEXT_MUSIC },
    { L"BUTTON", IDC_SOUND, 20, 60, 210, 20, CHECK_STYLE, TEXT_SOUND },
    { L"BUTTON", IDC_FULLSCREEN, 20, 90, 185, 20, CHECK_STYLE, TEXT_FULLSCREEN },
};

} // namespace

void BuildGeneralPage(HWND hGeneral, HINSTANCE hInstance)
{
    CHozaDialog *dlg = g_pDialog;
    // Without the page the check boxes have no parent to go on.
    if (hGeneral) {
        for (int i = 0; i < SETTING_COUNT; ++i)
            CreateRow(dlg->m_hCheck[i], s_Checks[i], hGeneral, hInstance);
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
        // Every box is read, so a loaded 2 becomes a stored 1 on the first click.
        for (int i = 0; i < SETTING_COUNT; ++i) {
            DWORD state = static_cast<DWORD>(SendMessageW(g_pDialog->m_hCheck[i], BM_GETCHECK, 0, 0));
            if (state != g_pDialog->m_Settings[i]) {
                g_pDialog->m_Settings[i] = state;
                g_pDialog->m_bModified = TRUE;
            }
        }
    }
    return FALSE;
}
