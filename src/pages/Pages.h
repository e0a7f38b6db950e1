// The tab control, its three pages and the push buttons.
#ifndef HOZA_PAGES_PAGES_H
#define HOZA_PAGES_PAGES_H

#include <windows.h>

int BuildControls(const CREATESTRUCTW *cs, HWND hWnd);
// The check boxes of the General page, checked as the loaded switches are.
void BuildGeneralPage(HWND hGeneral, HINSTANCE hInstance);
// Each page's Reset, made with the main window's buttons: a page that was
// made has its Reset even when the build fails for want of the other.
void BuildResetButtons(HINSTANCE hInstance);
int BuildAssignmentPages(HWND hGamepad, HWND hKeyboard, const CREATESTRUCTW *cs);

INT_PTR CALLBACK GeneralPageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GamepadPageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KeyboardPageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// The keyboard and its focus.
// Keys for the main window or its controls, taken as a settings window
// takes them; TRUE when the message was used up and is not to be
// dispatched.
BOOL TranslateWindowKeys(MSG *msg);
// A push button that loses the focus is a plain one again: no button is
// the default one at rest.
void MakePlainOnFocusLoss(HWND hButton);
// The main window's WM_ACTIVATE: the control that had the focus when the
// window was left gets it back, as in a dialog; at first, the tab control.
void KeepFocusAcrossActivation(HWND hWnd, WPARAM wParam);
// After a page turn: focus left on a hidden page would take keys that
// nobody sees, so it goes to the tab control.
void KeepFocusOffHiddenPages();

#endif
