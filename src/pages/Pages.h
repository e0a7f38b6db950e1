// The tab control, its three pages and the push buttons.
#ifndef HOZA_PAGES_PAGES_H
#define HOZA_PAGES_PAGES_H

#include <windows.h>

class CHozaDialog;

int BuildControls(CHozaDialog *dlg, const CREATESTRUCTW *cs, HWND hWnd);
// The check boxes of the General page, checked as the loaded switches are.
void BuildGeneralPage(CHozaDialog *dlg, HWND hGeneral, HINSTANCE hInstance);
// Each page's Reset, made with the main window's buttons: a page that was
// made has its Reset even when the build fails for want of the other.
void BuildResetButtons(CHozaDialog *dlg, HINSTANCE hInstance);
int BuildAssignmentPages(CHozaDialog *dlg, HWND hGamepad, HWND hKeyboard, const CREATESTRUCTW *cs);

// The pages' procedures: each reads the state object (g_pDialog) and hands
// it to what it calls.
INT_PTR CALLBACK GeneralPageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GamepadPageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KeyboardPageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// The keyboard and its focus.
// Keys for the main window or its controls, taken as a settings window
// takes them; TRUE when the message was used up and is not to be
// dispatched.
BOOL TranslateWindowKeys(const CHozaDialog *dlg, MSG *msg);
// A push button that loses the focus is a plain one again: no button is
// the default one at rest.
void MakePlainOnFocusLoss(HWND hButton);
// The main window's WM_ACTIVATE: the control that had the focus when the
// window was left gets it back, as in a dialog; at first, the tab control.
void KeepFocusAcrossActivation(CHozaDialog *dlg, HWND hWnd, WPARAM wParam);
// After a page turn: focus left on a hidden page would take keys that
// nobody sees, so it goes to the tab control.
void KeepFocusOffHiddenPages(const CHozaDialog *dlg);

#endif
