// The tab control, its three pages and the command buttons.
#ifndef HOZA_PAGES_PAGES_H
#define HOZA_PAGES_PAGES_H

#include <windows.h>

enum {
    IDC_TAB = 16,
    IDC_START = 0x1000,
    IDC_CLOSE = 0x1001,
    IDC_APPLY = 0x1002,
    IDC_RESET_PAD = 0x1003,
    IDC_RESET_KEY = 0x1004,
    IDC_VSYNC = 0x201,
    IDC_MUSIC = 0x202,
    IDC_SOUND = 0x203,
    IDC_FULLSCREEN = 0x204,
    IDC_ASSIGN_COMBO = 1024,
    IDC_ASSIGN_LABEL = 2048
};

extern const unsigned char g_GamepadResetTable[10];
extern const unsigned char g_KeyboardResetTable[15];

int BuildControls(const CREATESTRUCTA *cs, HWND hWnd);
int BuildAssignmentPages(HWND hGamepad, HWND hKeyboard, const CREATESTRUCTA *cs);
int FillAssignmentCombo(HWND hCombo);

INT_PTR CALLBACK GeneralPageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GamepadPageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KeyboardPageProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// The main window's share of WM_NOTIFY and of the Apply command.
void OnMainNotify(HWND hWnd, const NMHDR *pnm);
void OnApply();

#endif
