// The settings store: the RGSS2 player's settings in the registry, read
// into the state object (every missing one written with its default) and
// written back from it.
#ifndef HOZA_STATE_SETTINGS_H
#define HOZA_STATE_SETTINGS_H

#include <windows.h>

class CHozaDialog;

int LoadSettings(CHozaDialog *dlg);
int SaveSettings(CHozaDialog *dlg);

// Every registry write of the store goes through this pointer, so that a
// test can make one write fail; the product never changes it.
typedef LONG(WINAPI *RegSetValueFn)(HKEY, LPCSTR, DWORD, DWORD, const BYTE *, DWORD);
extern RegSetValueFn g_pfnRegSetValue;

#endif
