// The Gamepad page's highlight of held gamepad buttons, built inside the
// test process. No gamepad exists here, so the pads are made up behind the
// joystick seam: buttons pressed and released, pads plugged in and pulled
// out. What is checked is what the labels show.
#include <gtest/gtest.h>

#include "Contract.h"
#include "Driver.h"
#include "InProcess.h"
#include "Scoped.h"

#include "../src/pages/PadWatch.h"
#include "../src/state/HozaDialog.h"

#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace contract;

enum { kIds = 16 };

// Made-up pads by joystick id, and how often they were read, and which.
struct FakePads {
    bool connected[kIds];
    DWORD buttons[kIds];
    int reads;
    std::vector<UINT> asked;
    // Pad `late` is plugged in as id `lateWith` is asked, when lateOn.
    bool lateOn;
    UINT lateWith, late;
} g_pads;

MMRESULT WINAPI FakeJoyGetPosEx(UINT id, LPJOYINFOEX ji)
{
    ++g_pads.reads;
    g_pads.asked.push_back(id);
    if (g_pads.lateOn && id == g_pads.lateWith)
        g_pads.connected[g_pads.late] = true;
    // What winmm itself refuses.
    if (!ji || ji->dwSize != sizeof(JOYINFOEX) || !(ji->dwFlags & JOY_RETURNBUTTONS) || id >= kIds)
        return JOYERR_PARMS;
    if (!g_pads.connected[id])
        return JOYERR_UNPLUGGED;
    ji->dwButtons = g_pads.buttons[id];
    return JOYERR_NOERROR;
}

DWORD Buttons(std::initializer_list<int> numbers)
{
    DWORD bits = 0;
    for (int n : numbers)
        bits |= 1u << (n - 1);
    return bits;
}

class PadHighlight : public kit::InProcessWindow {
protected:
    PadHighlight() : m_seam(g_pfnJoyGetPosEx, FakeJoyGetPosEx) {}

    void SetUp() override
    {
        g_pads = FakePads();
        kit::InProcessWindow::SetUp();
    }

    void ShowPage(int page)
    {
        SendMessageW(g_pDialog->m_hTab, TCM_SETCURFOCUS, page, 0);
        Drain();
    }

    // Gamepad rows 1 to 10 as drawn now: '1' highlighted, '0' not, '?'
    // partly.
    std::string Rows()
    {
        RedrawWindow(g_pDialog->m_hPageGamepad, 0, 0, RDW_UPDATENOW | RDW_ALLCHILDREN);
        std::string rows;
        for (int k = 0; k < kPadCount; ++k) {
            const double share = kit::ShareOfColour(g_pDialog->m_hLabel[k], GetSysColor(COLOR_HIGHLIGHT));
            rows += share > 0.5 ? '1' : share == 0 ? '0' : '?';
        }
        return rows;
    }

    // Runs the window until the rows show `want`; what they show then.
    std::string RowsWithin(const std::string &want, DWORD ms)
    {
        std::string now;
        kit::WaitUntil([&] {
            Drain();
            now = Rows();
            return now == want;
        }, ms);
        return now;
    }

    // How often the pads are read while the window runs for ms.
    int ReadsDuring(DWORD ms)
    {
        const int before = g_pads.reads;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            Drain();
            Sleep(10);
        }
        return g_pads.reads - before;
    }

    kit::ScopedSeam<JoyGetPosExFn> m_seam;
};

TEST_F(PadHighlight, HeldButtonsHighlightExactlyTheirRowsWhileTheGamepadPageIsShown)
{
    g_pads.connected[0] = true;
    g_pads.buttons[0] = Buttons({ 1, 7, 10 });
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(0, ReadsDuring(300)) << "read before the Gamepad page was shown";

    ShowPage(1);
    EXPECT_EQ("1000001001", RowsWithin("1000001001", 2000));
    g_pads.buttons[0] = 0;
    EXPECT_EQ("0000000000", RowsWithin("0000000000", 2000)) << "released";
    // Button 11 has no row.
    g_pads.buttons[0] = Buttons({ 2, 11 });
    EXPECT_EQ("0100000000", RowsWithin("0100000000", 2000));

    // Hidden or minimised, the page reads nothing; shown again, it shows
    // what is held at once.
    ShowPage(0);
    EXPECT_EQ(0, ReadsDuring(400)) << "read while another page was shown";
    ShowPage(1);
    EXPECT_EQ("0100000000", Rows());
    ShowWindow(m_hMain, SW_MINIMIZE);
    Drain();
    EXPECT_EQ(0, ReadsDuring(400)) << "read while minimised";
    ShowWindow(m_hMain, SW_RESTORE);
    EXPECT_LT(0, ReadsDuring(400)) << "not read again after the restore";
    EXPECT_EQ("0100000000", RowsWithin("0100000000", 2000));
}

TEST_F(PadHighlight, WhileLookingForAPadEachMessageAsksOneIdAndEveryIdComesInTurn)
{
    // A slow answer for an absent joystick is then the most the window
    // waits for.
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowPage(1);
    int most = 0;
    MSG msg;
    const DWORD start = GetTickCount();
    while (g_pads.asked.size() < 2 * kIds + 1 && GetTickCount() - start < 10000) {
        if (!PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) {
            Sleep(5);
            continue;
        }
        const int before = g_pads.reads;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        most = std::max(most, g_pads.reads - before);
    }
    EXPECT_EQ(1, most);
    std::vector<UINT> rounds;
    for (UINT id = 0; id < 2 * kIds; ++id)
        rounds.push_back(id % kIds);
    ASSERT_LE(rounds.size(), g_pads.asked.size());
    EXPECT_EQ(rounds, std::vector<UINT>(g_pads.asked.begin(), g_pads.asked.begin() + rounds.size()));

    // The last id is found in the next round.
    g_pads.buttons[kIds - 1] = Buttons({ 3 });
    g_pads.connected[kIds - 1] = true;
    EXPECT_EQ("0010000000", RowsWithin("0010000000", 3000));
}

TEST_F(PadHighlight, TheFirstConnectedPadIsFollowedAsPadsComeAndGo)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowPage(1);
    EXPECT_EQ("0000000000", RowsWithin("0000000000", 500));

    // Plugged in while the page is shown: the lower id is the first pad.
    g_pads.buttons[3] = Buttons({ 5 });
    g_pads.buttons[5] = Buttons({ 1 });
    g_pads.connected[5] = true;
    g_pads.connected[3] = true;
    EXPECT_EQ("0000100000", RowsWithin("0000100000", 3000));

    // Pulled out: the next one takes its place, then none.
    g_pads.connected[3] = false;
    EXPECT_EQ("1000000000", RowsWithin("1000000000", 3000));
    g_pads.connected[5] = false;
    EXPECT_EQ("0000000000", RowsWithin("0000000000", 3000));
}

TEST_F(PadHighlight, APadFoundWhileLookingGivesWayToALowerOneThatCameWithIt)
{
    // Pads 3 and 5 come as the search has passed 3: 5 answers first, and
    // the ids below it are asked once more.
    g_pads.buttons[3] = Buttons({ 5 });
    g_pads.buttons[5] = Buttons({ 1 });
    g_pads.connected[5] = true;
    g_pads.lateOn = true;
    g_pads.lateWith = 4;
    g_pads.late = 3;
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowPage(1);
    EXPECT_EQ("0000100000", RowsWithin("0000100000", 3000));
}

} // namespace
