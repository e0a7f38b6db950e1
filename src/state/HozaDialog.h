// The launcher's one state object.
#ifndef HOZA_STATE_HOZADIALOG_H
#define HOZA_STATE_HOZADIALOG_H

#include "../Lists.h"
#include "../Switches.h"
#include "../Texts.h"

#include <windows.h>

enum {
    ASSIGN_COUNT = PAD_ASSIGN_COUNT + KEY_ASSIGN_COUNT,
    BUTTON_COUNT = 5, // the main window's three, then the Gamepad's and the Keyboard's Reset
    BUTTON_RESET_PAD = 3,
    BUTTON_RESET_KEY = 4,
    PAD_NAME_COUNT = 9
};

// winmm's joyGetPosEx, named without winmm's header.
struct joyinfoex_tag;
typedef UINT(WINAPI *JoyGetPosExFn)(UINT, struct joyinfoex_tag *);

// The Gamepad page's watch of the first connected gamepad: the call that
// reads a pad (null without one) and whether it was looked for, which is
// done when the page is first shown; the pad's joystick id (-1 while none
// is found), the next id to ask for one, the buttons shown as held (bit k
// for gamepad button k + 1), and the polling period now set (0: none).
struct PadWatchState {
    JoyGetPosExFn pfnJoyGetPosEx;
    BOOL bApiTried;
    int nPadId;
    int nNextId;
    DWORD dwHeld;
    UINT uPeriod;
};

class CHozaDialog {
public:
    CHozaDialog();
    virtual ~CHozaDialog();

    static CHozaDialog *GetInstance();
    static void ReleaseInstance();

    HWND m_hTab;
    HWND m_hPageGeneral;
    HWND m_hPageGamepad;
    HWND m_hPageKeyboard;
    HWND m_hCheck[SETTING_COUNT];
    HWND m_hCombo[ASSIGN_COUNT];
    HWND m_hLabel[ASSIGN_COUNT];
    HWND m_hButton[BUTTON_COUNT];
    unsigned char m_ButtonAssign[ASSIGN_COUNT];
    DWORD m_Settings[SETTING_COUNT];
    BOOL m_bModified;
    // The lists' items and the Keyboard page's labels: the texts themselves.
    const wchar_t *const *m_szPadNames;
    const wchar_t *const *m_szKeyNames;
    // Every other text, by TextId, in the set chosen (ChooseTexts); the
    // Japanese one until then. Those read from hoza.ini's [Texts], and the
    // English ones widened, are kept in m_szOwnTexts.
    const wchar_t *m_szTexts[TEXT_COUNT];
    wchar_t m_szOwnTexts[TEXT_COUNT][TEXT_CHARS];
    PadWatchState m_Pad;
    // The control that had the focus when the window was last left.
    HWND m_hLastFocus;

private:
    CHozaDialog(const CHozaDialog &);
    CHozaDialog &operator=(const CHozaDialog &);
};

extern CHozaDialog *g_pDialog;

// A text of the set chosen, by TextId.
inline const wchar_t *Text(const CHozaDialog *dlg, int id)
{
    return dlg->m_szTexts[id];
}

// The assignment at first start; each page's Reset restores its part.
extern const unsigned char g_DefaultButtonAssign[ASSIGN_COUNT];

// A list position (0 to 8) as the byte the player reads (0, 11 to 18), and
// such a byte as its position. Any other byte gives a position past the
// list's end, which selects nothing, except 10, which gives 0 (none).
unsigned char AssignValueFromPosition(unsigned int position);
unsigned int AssignPositionFromValue(unsigned char value);

#endif
