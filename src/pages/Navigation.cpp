// The main window's keyboard, as settings windows take it, and where its
// focus goes. The platform's dialog manager moves the focus, presses the
// underlined letters and turns Esc into IDCANCEL. Two things it leaves to a
// window with tabs, and so they are done here, as property sheets do them:
// turning the pages with Ctrl+Tab and Ctrl+PageDown, and the tab control's
// own place in the Tab ring (the dialog manager never stops at a control
// parent, only walks through it). What a dialog does with the focus as it
// is left and activated again, and off a hidden page, is done here too.
#include "Pages.h"

#include "../state/HozaDialog.h"

#include <commctrl.h>

namespace {

bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

// Gives a control the focus as Tab does: a push button then draws as the
// default one, which Enter presses.
void FocusControl(HWND hWnd)
{
    SetFocus(hWnd);
    if (SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)
        SendMessageW(hWnd, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// The next or previous page, chosen as a click on its tab chooses it.
void TurnPage(HWND hTab, int step)
{
    LRESULT count = SendMessageW(hTab, TCM_GETITEMCOUNT, 0, 0);
    LRESULT current = SendMessageW(hTab, TCM_GETCURSEL, 0, 0);
    if (count <= 0)
        return;
    if (current < 0)
        current = 0;
    SendMessageW(hTab, TCM_SETCURFOCUS, static_cast<WPARAM>((current + step + count) % count), 0);
}

// The ring is the tab control, the shown page's controls, then the
// buttons. The dialog manager walks all but the tab control, so the tab
// control takes the place where that walk wraps round to its first stop.
bool StepAtTheTabControl(HWND hMain, HWND hTab, bool back)
{
    HWND hFocus = GetFocus();
    HWND hFirst = GetNextDlgTabItem(hMain, 0, FALSE);
    HWND hTarget;
    if (hFocus == hTab || hFocus == hMain) {
        hTarget = back && hFirst ? GetNextDlgTabItem(hMain, hFirst, TRUE) : hFirst;
    } else {
        if (!hFocus || !hFirst)
            return false;
        // Shift+Tab on the walk's first stop, or Tab on its last, where the
        // walk would wrap round to the first.
        const bool backFromFirst = back && hFocus == hFirst;
        const bool onFromLast = !back && GetNextDlgTabItem(hMain, hFocus, FALSE) == hFirst;
        if (!backFromFirst && !onFromLast)
            return false;
        hTarget = hTab;
    }
    if (hTarget)
        FocusControl(hTarget);
    return true;
}

// The dialog manager gives a push button the default look as Tab reaches
// it, and takes it back only as Tab leaves it: a click, a page turn, a
// question or a step made here would leave it behind. Given here as the
// focus comes, the look would be taken back by the dialog manager's Tab.
LRESULT CALLBACK PlainOnFocusLossProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (msg == WM_KILLFOCUS)
        SendMessageW(hWnd, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    return DefSubclassProc(hWnd, msg, wParam, lParam);
}

} // namespace

void MakePlainOnFocusLoss(HWND hButton)
{
    // Each button keeps its own procedure behind this one, and the same
    // subclass set twice is set once.
    if (hButton)
        SetWindowSubclass(hButton, PlainOnFocusLossProc, 0, 0);
}

void KeepFocusAcrossActivation(CHozaDialog *dlg, HWND hWnd, WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND hFocus = GetFocus();
        if (dlg && hFocus && IsChild(hWnd, hFocus))
            dlg->m_hLastFocus = hFocus;
        return;
    }
    if (HIWORD(wParam)) // minimised: nothing to focus
        return;
    HWND hFocus = dlg ? dlg->m_hLastFocus : 0;
    if (!hFocus || !IsChild(hWnd, hFocus) || !IsWindowVisible(hFocus))
        hFocus = dlg ? dlg->m_hTab : 0;
    FocusControl(hFocus ? hFocus : hWnd);
}

void KeepFocusOffHiddenPages(const CHozaDialog *dlg)
{
    HWND hTab = dlg->m_hTab;
    HWND hFocus = GetFocus();
    if (hFocus && IsChild(hTab, hFocus) && !IsWindowVisible(hFocus))
        SetFocus(hTab);
}

BOOL TranslateWindowKeys(const CHozaDialog *dlg, MSG *msg)
{
    HWND hTab = dlg ? dlg->m_hTab : 0;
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
    return IsDialogMessageW(hMain, msg);
}
