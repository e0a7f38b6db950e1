#include "PadWatch.h"

#include <mmsystem.h>

#include <cstring>

JoyGetPosExFn g_pfnJoyGetPosEx = 0;

namespace {

enum {
    PAD_TIMER = 1,
    PAD_IDS = 16,                   // winmm's joystick ids
    PAD_POLL_MS = 50,               // a press shows at once to the eye
    PAD_SEARCH_MS = 1000 / PAD_IDS, // each id once a second: a pad plugged in shows within it
    NO_PAD = -1
};

// From the system folder, never from the game's.
JoyGetPosExFn LoadJoyGetPosEx()
{
    static const char s_szName[] = "\\winmm.dll";
    char path[MAX_PATH];
    UINT n = GetSystemDirectoryA(path, MAX_PATH);
    if (n == 0 || n + sizeof s_szName > MAX_PATH)
        return 0;
    std::memcpy(path + n, s_szName, sizeof s_szName);
    HMODULE hWinmm = LoadLibraryA(path);
    if (!hWinmm)
        return 0;
    FARPROC proc = GetProcAddress(hWinmm, "joyGetPosEx");
    return reinterpret_cast<JoyGetPosExFn>(reinterpret_cast<void (*)()>(proc));
}

// winmm only once the page is shown, so that a launcher that never shows
// it pays nothing; looked for once.
bool HaveJoystickApi(CHozaDialog *dlg)
{
    if (!dlg->m_Pad.bApiTried) {
        dlg->m_Pad.bApiTried = TRUE;
        dlg->m_Pad.pfnJoyGetPosEx = g_pfnJoyGetPosEx ? g_pfnJoyGetPosEx : LoadJoyGetPosEx();
    }
    return dlg->m_Pad.pfnJoyGetPosEx != 0;
}

bool ReadButtons(CHozaDialog *dlg, UINT id, DWORD *buttons)
{
    JOYINFOEX ji;
    std::memset(&ji, 0, sizeof ji);
    ji.dwSize = sizeof ji;
    ji.dwFlags = JOY_RETURNBUTTONS;
    if (dlg->m_Pad.pfnJoyGetPosEx(id, &ji) != JOYERR_NOERROR)
        return false;
    *buttons = ji.dwButtons;
    return true;
}

// Bit k is gamepad button k + 1; only the labels that change are redrawn.
void ShowHeld(CHozaDialog *dlg, DWORD held)
{
    held &= (1u << PAD_ASSIGN_COUNT) - 1;
    const DWORD changed = held ^ dlg->m_Pad.dwHeld;
    dlg->m_Pad.dwHeld = held;
    for (int k = 0; k < PAD_ASSIGN_COUNT; ++k) {
        if (changed & (1u << k))
            InvalidateRect(dlg->m_hLabel[k], 0, TRUE);
    }
}

void SetPeriod(CHozaDialog *dlg, UINT ms)
{
    if (dlg->m_Pad.uPeriod == ms)
        return;
    if (ms == 0) {
        KillTimer(dlg->m_hPageGamepad, PAD_TIMER);
        dlg->m_Pad.uPeriod = 0;
    } else {
        dlg->m_Pad.uPeriod = SetTimer(dlg->m_hPageGamepad, PAD_TIMER, ms, 0) ? ms : 0;
    }
}

// Reads the pad in use, or looks for the lowest id that answers. It asks
// one id a tick while looking, since a driver may take milliseconds for an
// absent joystick and one such call is the most the window should wait.
// While a pad found so is followed, the ids below it are asked once more,
// so that the lowest is taken, as a round of all sixteen would take it.
void PollPad(CHozaDialog *dlg)
{
    if (!HaveJoystickApi(dlg)) {
        SetPeriod(dlg, 0);
        return;
    }
    DWORD buttons = 0;
    const int pad = dlg->m_Pad.nPadId;
    if (pad != NO_PAD && !ReadButtons(dlg, static_cast<UINT>(pad), &buttons)) {
        dlg->m_Pad.nPadId = NO_PAD;
        dlg->m_Pad.nNextId = 0;
    } else if (dlg->m_Pad.nNextId < (pad == NO_PAD ? PAD_IDS : pad)) {
        const int id = dlg->m_Pad.nNextId++;
        if (ReadButtons(dlg, static_cast<UINT>(id), &buttons)) {
            dlg->m_Pad.nPadId = id;
            if (pad == NO_PAD)
                dlg->m_Pad.nNextId = 0;
        } else if (dlg->m_Pad.nNextId == PAD_IDS) {
            dlg->m_Pad.nNextId = 0;
        }
    }
    const bool found = dlg->m_Pad.nPadId != NO_PAD;
    ShowHeld(dlg, found ? buttons : 0);
    SetPeriod(dlg, found ? PAD_POLL_MS : PAD_SEARCH_MS);
}

} // namespace

void UpdatePadWatch(CHozaDialog *dlg)
{
    if (!dlg || !dlg->m_hPageGamepad)
        return;
    HWND hPage = dlg->m_hPageGamepad;
    if (IsWindowVisible(hPage) && !IsIconic(GetAncestor(hPage, GA_ROOT))) {
        if (!dlg->m_Pad.uPeriod)
            PollPad(dlg);
        return;
    }
    SetPeriod(dlg, 0);
    dlg->m_Pad.nPadId = NO_PAD;
    dlg->m_Pad.nNextId = 0;
    ShowHeld(dlg, 0);
}

void OnPadTimer(CHozaDialog *dlg, WPARAM timerId)
{
    if (timerId == PAD_TIMER && dlg)
        PollPad(dlg);
}

HBRUSH PadLabelColours(const CHozaDialog *dlg, HDC hdc, HWND hLabel)
{
    for (int k = 0; dlg && k < PAD_ASSIGN_COUNT; ++k) {
        if (dlg->m_hLabel[k] == hLabel && (dlg->m_Pad.dwHeld & (1u << k))) {
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
            return GetSysColorBrush(COLOR_HIGHLIGHT);
        }
    }
    return 0;
}
