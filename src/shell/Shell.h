// The program's entry, its one top-level window and the close prompt.
#ifndef HOZA_SHELL_SHELL_H
#define HOZA_SHELL_SHELL_H

#include <windows.h>

extern HINSTANCE g_hInstance;
extern HDC g_hMemDC;
extern HBITMAP g_hPicture;
extern BITMAP g_bmPicture;

enum {
    MAIN_WIDTH = 628,
    MAIN_HEIGHT = 368,
    PICTURE_X = 400,
    PICTURE_WIDTH = 224,
    PICTURE_HEIGHT = 300
};

class CHozaDialog;

ATOM RegisterMainClass(HINSTANCE hInstance);
int CreateMainWindow(CHozaDialog *dlg, HINSTANCE hInstance, int nCmdShow);
// Reads the state object (g_pDialog) and hands it to its handlers.
LRESULT CALLBACK MainWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
int ConfirmClose(CHozaDialog *dlg);

// 1 when a hoza.bmp's headers hold to the file, as the platform's loader
// trusts them to: then it is given to the loader; else it is no picture.
int IsLoadablePictureFile(const char *path);

// The whole life of the launcher, from the single-instance check to the
// teardown; returns the exit code.
int RunLauncher(HINSTANCE hInstance, int nCmdShow);

#endif
