// The player's switches, one row each by setting index: the General page's
// check box (its id, its text in Texts.h, its width at 96 DPI) and the
// registry value it edits, written with its default where it is missing.
// The page and the settings store are both made from these rows, so a new
// switch is its row here and its text; the tests keep their own copy.
#ifndef HOZA_SWITCHES_H
#define HOZA_SWITCHES_H

#include "Texts.h"

#include <windows.h>

struct SwitchRow {
    int id;
    int text; // a TextId
    int width;
    const char *name;
    DWORD defaultValue;
};

const SwitchRow SWITCHES[] = {
    { 0x201, TEXT_VSYNC, 230, "WaitForVsync", 0 },
    { 0x202, TEXT_MUSIC, 220, "PlayMusic", 1 },
    { 0x203, TEXT_SOUND, 210, "PlaySound", 1 },
    { 0x204, TEXT_FULLSCREEN, 185, "LaunchInFullScreen", 0 },
};

enum { SETTING_COUNT = sizeof SWITCHES / sizeof SWITCHES[0] };

#endif
