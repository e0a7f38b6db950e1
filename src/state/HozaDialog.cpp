/*
 * Defines the launcher's single state object, kept in g_pDialog: the first GetInstance call
 * creates it and ReleaseInstance deletes it. The constructor zeroes the handle, assignment and
 * setting arrays, marks the pad as not yet found, and points each text slot at the built-in
 * Japanese set. The destructor destroys the pages before the controls they held. The file also
 * defines the default assignment table and the mapping between list positions and stored bytes.
 */
#include "HozaDialog.h"

#include "../Texts.h"

#include <cstring>
#include <new>

CHozaDialog *g_pDialog = 0;

#define HOZA_PAD_DEFAULT(value) value,
#define HOZA_KEY_DEFAULT(label, value) value,
// Pad defaults come first, then keyboard defaults, the same order as the index into
// m_ButtonAssign.
const unsigned char g_DefaultButtonAssign[ASSIGN_COUNT] = { HOZA_PAD_LISTS(HOZA_PAD_DEFAULT)
                                                                HOZA_KEY_LISTS(HOZA_KEY_DEFAULT) };
#undef HOZA_PAD_DEFAULT
#undef HOZA_KEY_DEFAULT

static_assert(sizeof TEXT_PAD_NAMES / sizeof TEXT_PAD_NAMES[0] == PAD_NAME_COUNT, "one text per list item");

CHozaDialog::CHozaDialog()
    : m_hTab(0), m_hPageGeneral(0), m_hPageGamepad(0), m_hPageKeyboard(0),
      m_bModified(FALSE), m_szPadNames(TEXT_PAD_NAMES), m_szKeyNames(KEY_LABELS), m_hLastFocus(0)
{
    // The pad id is -1 while no pad has been found; with a null reader and a period of 0, nothing
    // polls.
    const PadWatchState noPad = { 0, FALSE, -1, 0, 0, 0 };
    m_Pad = noPad;
    std::memset(m_hCheck, 0, sizeof m_hCheck);
    std::memset(m_hCombo, 0, sizeof m_hCombo);
    std::memset(m_hLabel, 0, sizeof m_hLabel);
    std::memset(m_hButton, 0, sizeof m_hButton);
    std::memset(m_ButtonAssign, 0, sizeof m_ButtonAssign);
    std::memset(m_Settings, 0, sizeof m_Settings);
    // One after another, so that the set needs no table of addresses.
#define HOZA_JAPANESE(id, key, japanese, english) japanese L"\0"
    static const wchar_t s_szJapanese[] = HOZA_TEXTS(HOZA_JAPANESE);
#undef HOZA_JAPANESE
    const wchar_t *text = s_szJapanese;
    // Each pass stores where the current text starts and then skips past its terminator; for
    // "AB\0C\0", the slots start at offsets 0 and 3.
    for (int i = 0; i < TEXT_COUNT; ++i) {
        m_szTexts[i] = text;
        while (*text++) {
        }
    }
}

static void DestroyAndForget(HWND &hWnd)
{
    if (hWnd) {
        DestroyWindow(hWnd);
        hWnd = 0;
    }
}

CHozaDialog::~CHozaDialog()
{
    // Pages first: their children (lists, check boxes, Reset buttons) go
    // with them, and the later calls on those stale handles just fail.
    DestroyAndForget(m_hPageGeneral);
    DestroyAndForget(m_hPageGamepad);
    DestroyAndForget(m_hPageKeyboard);
    for (int k = 0; k < ASSIGN_COUNT; ++k)
        DestroyAndForget(m_hCombo[k]);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        DestroyAndForget(m_hButton[i]);
        if (i < SETTING_COUNT)
            DestroyAndForget(m_hCheck[i]);
    }
}

CHozaDialog *CHozaDialog::GetInstance()
{
    if (!g_pDialog)
        g_pDialog = new CHozaDialog;
    return g_pDialog;
}

void CHozaDialog::ReleaseInstance()
{
    if (g_pDialog) {
        delete g_pDialog;
        g_pDialog = 0;
    }
}

unsigned char AssignValueFromPosition(unsigned int position)
{
    // For example, position 3 is stored as 13, and position 0 stays 0 (none).
    return position == 0 ? 0 : static_cast<unsigned char>(position + 10);
}

unsigned int AssignPositionFromValue(unsigned char value)
{
    // For example, 13 gives 3. A byte of 5 gives -5, which the cast turns into 251, a position
    // past the list's end.
    return value == 0 ? 0 : static_cast<unsigned char>(value - 10);
}
