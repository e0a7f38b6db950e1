// The main window's keyboard, as settings windows take it. The platform's
// dialog manager moves the focus, presses the underlined letters and turns
// Esc into IDCANCEL. Two things it leaves to a window with tabs, and so
// they are done here, as property sheets do them: turning the pages with
// Ctrl+Tab and Ctrl+PageDown, and the tab control's own place in the Tab
// ring (the dialog manager never stops at a control parent, only walks
// through it).
#include "Pages.h"

#include "../state/HozaDialog.h"

#include <commctrl.h>

namespace {

bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

// The next or previous page, chosen as a click on its tab chooses it.
void TurnPage(HWND hTab, int step)
{
    LRESULT count = SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0);
    LRESULT current = SendMessageA(hTab, TCM_GETCURSEL, 0, 0);
    if (count <= 0)
        return;
    if (current < 0)
        current = 0;
    SendMessageA(hTab, TCM_SETCURFOCUS, static_cast<WPARAM>((current + step + count) % count), 0);
}

// The ring is the tab control, the shown page's controls, then the
// buttons. The dialog manager walks all but the tab control, so the tab
// control takes the place where that walk wraps round to its first stop.
bool StepAtTheTabControl(HWND hMain, HWND hTab, bool back)
{
    HWND hFocus = GetFocus();
    HWND hFirst = GetNextDlgTabItem(hMain, 0, FALSE);
    HWND hTarget;
    if (hFocus == hTab || hFocus == hMain)
        hTarget = back && hFirst ? GetNextDlgTabItem(hMain, hFirst, TRUE) : hFirst;
    else if (hFocus && hFirst && (back ? hFocus : GetNextDlgTabItem(hMain, hFocus, FALSE)) == hFirst)
        hTarget = hTab;
    else
        return false;
    if (hTarget)
        SetFocus(hTarget);
    return true;
}

} // namespace

BOOL TranslateWindowKeys(MSG *msg)
{
    HWND hTab = g_pDialog ? g_pDialog->m_hTab : 0;
    HWND hMain = hTab ? GetParent(hTab) : 0;
    if (!hMain || (msg->hwnd != hMain && !IsChild(hMain, msg->hwnd)))
        return FALSE;

    if (msg->message == WM_KEYDOWN && !KeyDown(VK_MENU)) {
        const bool ctrl = KeyDown(VK_CONTROL);
        const bool shift = KeyDown(VK_SHIFT);
        if (ctrl && msg->wParam == VK_TAB) {
            TurnPage(hTab, shift ? -1 : 1);
            return TRUE;
        }
        if (ctrl && (msg->wParam == VK_NEXT || msg->wParam == VK_PRIOR)) {
            TurnPage(hTab, msg->wParam == VK_NEXT ? 1 : -1);
            return TRUE;
        }
        if (!ctrl && msg->wParam == VK_TAB && StepAtTheTabControl(hMain, hTab, shift))
            return TRUE;
    }
    return IsDialogMessageA(hMain, msg);
}
