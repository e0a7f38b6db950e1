// The Gamepad page's view of the first connected gamepad: while the page is
// on screen, the label of each of its buttons held down is highlighted, so
// that a player sees which physical button is "Button N".
#ifndef HOZA_PAGES_PADWATCH_H
#define HOZA_PAGES_PADWATCH_H

#include <windows.h>
#include <mmsystem.h>

// Every read of a gamepad goes through this pointer, so that a test can
// press buttons that no device here can press. Null until the page is
// first shown; then winmm's own joyGetPosEx, which the product never
// replaces.
typedef MMRESULT(WINAPI *JoyGetPosExFn)(UINT, LPJOYINFOEX);
extern JoyGetPosExFn g_pfnJoyGetPosEx;

// Polls while the Gamepad page is shown and the window is not minimised,
// and not at all otherwise; called whenever either may have changed.
void UpdatePadWatch();

// The Gamepad page's WM_TIMER and WM_CTLCOLORSTATIC. The brush of a held
// button's label, or null for the page's usual colours.
void OnPadTimer(WPARAM timerId);
HBRUSH PadLabelColours(HDC hdc, HWND hLabel);

#endif
