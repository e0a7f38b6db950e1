// The Gamepad page's view of the first connected gamepad: while the page is
// on screen, the label of each of its buttons held down is highlighted, so
// that a player sees which physical button is "Button N".
#ifndef HOZA_PAGES_PADWATCH_H
#define HOZA_PAGES_PADWATCH_H

#include "../state/HozaDialog.h"

// Set by a test, the gamepads are read through this instead of winmm, so
// that it can press buttons that no device here can press. The product
// leaves it null.
extern JoyGetPosExFn g_pfnJoyGetPosEx;

// Polls while the Gamepad page is shown and the window is not minimised,
// and not at all otherwise; called whenever either may have changed.
void UpdatePadWatch(CHozaDialog *dlg);

// The Gamepad page's WM_TIMER and WM_CTLCOLORSTATIC. The brush of a held
// button's label, or null for the page's usual colours.
void OnPadTimer(CHozaDialog *dlg, WPARAM timerId);
HBRUSH PadLabelColours(const CHozaDialog *dlg, HDC hdc, HWND hLabel);

#endif
