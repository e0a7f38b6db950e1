// The real Hoza.exe used with the keyboard alone: real key presses
// (SendInput) reach its window once it is the foreground window, and the
// focus is read from its thread. Uses the HKCU of the test prefix.
#include <gtest/gtest.h>

#include "Contract.h"
#include "Driver.h"
#include "EndToEnd.h"
#include "Scratch.h"
#include "Text.h"

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace contract;

enum {
    kCheckVsync = kIdFirstCheck, kPadButton1 = kIdFirstList, kKeySpace = kIdFirstList + kPadCount,
    kPositionA = 1, kPositionB = 2, kPositionC = 3
};

// The Tab ring of each page, from the tab control on: the page's controls
// as the eye reads them, then the buttons that are shown.
std::vector<int> Ring(int page)
{
    std::vector<int> ids(1, kIdTab);
    if (page == 0) {
        for (int i = 0; i < kSwitchCount; ++i)
            ids.push_back(kIdFirstCheck + i);
    } else {
        const int first = page == 1 ? 0 : kPadCount;
        const int count = page == 1 ? kPadCount : kKeyCount;
        for (int k = first; k < first + count; ++k)
            ids.push_back(kIdFirstList + k);
        ids.push_back(page == 1 ? kIdResetPad : kIdResetKey);
    }
    ids.push_back(kIdStart);
    ids.push_back(kIdClose);
    ids.push_back(kIdApply);
    return ids;
}

class E2eKeyboard : public kit::OpenEndToEnd {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(kit::OpenEndToEnd::SetUp());
        m_thread = GetWindowThreadProcessId(m_hWnd, 0);
        SetForegroundWindow(m_hWnd);
        ASSERT_TRUE(kit::WaitUntil([&] { return GetForegroundWindow() == m_hWnd; })) << "not in the foreground";
        // A settings window starts with the focus on its tabs.
        ASSERT_TRUE(FocusIs(kIdTab)) << "focus at start: " << Describe(Focus());
    }

    HWND Focus() const
    {
        GUITHREADINFO gti = GUITHREADINFO();
        gti.cbSize = sizeof gti;
        return GetGUIThreadInfo(m_thread, &gti) ? gti.hwndFocus : 0;
    }

    std::string Describe(HWND h) const
    {
        std::ostringstream s;
        if (!h)
            return "nothing";
        s << "id " << GetDlgCtrlID(h) << (IsWindowVisible(h) ? "" : " (hidden)");
        return s.str();
    }

    // The focus on the visible control with this id, within the time.
    bool FocusIs(int id) const
    {
        return kit::WaitUntil([&] {
            HWND f = Focus();
            return f && f != m_hWnd && GetDlgCtrlID(f) == id && IsWindowVisible(f);
        }, 5000);
    }

    // Presses the keys in order and lets them go in reverse, as fingers do.
    static void Keys(std::initializer_list<WORD> vks)
    {
        std::vector<INPUT> in;
        auto key = [&](WORD vk, DWORD flags) {
            INPUT i = INPUT();
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = vk;
            i.ki.dwFlags = flags;
            in.push_back(i);
        };
        for (WORD vk : vks)
            key(vk, 0);
        for (auto it = vks.end(); it != vks.begin();)
            key(*--it, KEYEVENTF_KEYUP);
        SendInput(static_cast<UINT>(in.size()), &in[0], sizeof(INPUT));
    }

    // A real click of the left mouse button in the middle of hWnd.
    static void ClickMouse(HWND hWnd)
    {
        RECT r;
        GetWindowRect(hWnd, &r);
        INPUT in[3] = {};
        for (INPUT &i : in)
            i.type = INPUT_MOUSE;
        in[0].mi.dx = (r.left + r.right) / 2 * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        in[0].mi.dy = (r.top + r.bottom) / 2 * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(3, in, sizeof(INPUT));
    }

    // No push button looks like the default one unless it has the focus
    // (the one that has it may); the buttons that do, when the time is up.
    std::string StrayDefaults() const
    {
        std::string stray;
        kit::WaitUntil([&] {
            stray.clear();
            const HWND focus = Focus();
            for (int id = kIdStart; id < kIdStart + kButtonCount; ++id) {
                HWND b = Control(id);
                if ((kit::StyleOf(b) & BS_TYPEMASK) == BS_DEFPUSHBUTTON && b != focus)
                    stray += Describe(b) + " ";
            }
            return stray.empty();
        }, 2000);
        return stray;
    }

    LRESULT Selected() const { return SendMessageW(Control(kIdTab), TCM_GETCURSEL, 0, 0); }

    // The page selected, shown alone.
    bool OnPage(int page) const
    {
        return kit::WaitUntil([&] {
            if (Selected() != page)
                return false;
            for (int p = 0; p < 3; ++p) {
                if ((IsWindowVisible(Page(p)) != FALSE) != (p == page))
                    return false;
            }
            return true;
        }, 5000);
    }

    // The box with this title, answered with Cancel.
    void ExpectQuestionAndCancel(const wchar_t *title, const wchar_t *text)
    {
        HWND box = WaitForBox(title, text);
        ASSERT_TRUE(box != 0) << "no question";
        CancelAndComeBack(box);
    }

    // The box answered with Cancel, and the window active again.
    void CancelAndComeBack(HWND box)
    {
        // Answered once it is the active window, as a user answers it.
        ASSERT_TRUE(kit::WaitUntil([&] { return GetForegroundWindow() == box; })) << "the question is not active";
        ASSERT_NO_FATAL_FAILURE(kit::AnswerMessageBox(box, IDCANCEL));
        // Wine on an X display without a window manager: the X server may
        // hand the focus to its root when the box goes, after Wine gave it
        // to the launcher, and then no window is active (the desktop is).
        // A window manager gives it back to the launcher, as this does.
        if (!kit::WaitUntil([&] { return GetForegroundWindow() == m_hWnd; }, 2000)
            && GetForegroundWindow() == GetDesktopWindow())
            SetForegroundWindow(m_hWnd);
        ASSERT_TRUE(kit::WaitUntil([&] { return GetForegroundWindow() == m_hWnd; }))
            << "the window is not active again; active: " << kit::Narrow(kit::ClassOf(GetForegroundWindow()));
    }

    // The first switch's check box checked, within the time.
    bool VsyncChecked() const
    {
        return kit::WaitUntil([&] { return SendMessageW(Control(kCheckVsync), BM_GETCHECK, 0, 0) == BST_CHECKED; });
    }

    // The first switch saved as on, within the time.
    static bool VsyncSaved()
    {
        DWORD vsync = 0;
        return kit::WaitUntil([&] { return kit::ReadRegDword("WaitForVsync", &vsync) && vsync == 1; });
    }

    // With edits: Esc, and No to the question.
    void CloseWithoutSaving()
    {
        Keys({ VK_ESCAPE });
        AnswerCloseNo();
    }

    DWORD m_thread = 0;
};

TEST_F(E2eKeyboard, TabAndShiftTabGoRoundEachPage)
{
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(::testing::Message() << "page " << page);
        if (page > 0) {
            Keys({ VK_CONTROL, VK_TAB });
            ASSERT_TRUE(OnPage(page));
            ASSERT_TRUE(FocusIs(kIdTab)) << Describe(Focus());
        }
        const std::vector<int> ring = Ring(page);
        const size_t n = ring.size();
        for (size_t i = 1; i <= n; ++i) {
            Keys({ VK_TAB });
            ASSERT_TRUE(FocusIs(ring[i % n])) << "Tab " << i << ": expected id " << ring[i % n] << ", focus on "
                                              << Describe(Focus());
        }
        for (size_t i = 1; i <= n; ++i) {
            Keys({ VK_SHIFT, VK_TAB });
            ASSERT_TRUE(FocusIs(ring[(n - i) % n])) << "Shift+Tab " << i << ": expected id " << ring[(n - i) % n]
                                                    << ", focus on " << Describe(Focus());
        }
    }
    Keys({ VK_ESCAPE });
    ExpectExit(0);
}

TEST_F(E2eKeyboard, AButtonLosesTheDefaultLookWhenTheFocusLeavesIt)
{
    // Round the ring and back: the step from the last button to the tabs is
    // made by hand, the others by the dialog manager.
    const std::vector<int> ring = Ring(0);
    const size_t n = ring.size();
    for (size_t i = 1; i <= n; ++i) {
        Keys({ VK_TAB });
        ASSERT_TRUE(FocusIs(ring[i % n])) << "Tab " << i << ": " << Describe(Focus());
        EXPECT_EQ("", StrayDefaults()) << "after Tab " << i;
    }
    for (size_t i = 1; i <= n; ++i) {
        Keys({ VK_SHIFT, VK_TAB });
        ASSERT_TRUE(FocusIs(ring[(n - i) % n])) << "Shift+Tab " << i << ": " << Describe(Focus());
        EXPECT_EQ("", StrayDefaults()) << "after Shift+Tab " << i;
    }

    // A click on a check box once Tab reached a button.
    Keys({ VK_SHIFT, VK_TAB });
    Keys({ VK_SHIFT, VK_TAB });
    ASSERT_TRUE(FocusIs(kIdClose)) << Describe(Focus());
    ClickMouse(Control(kCheckVsync));
    ASSERT_TRUE(FocusIs(kCheckVsync)) << Describe(Focus());
    ASSERT_TRUE(VsyncChecked());
    EXPECT_EQ("", StrayDefaults()) << "after the click";

    // Enter presses the button that the step from the tabs focused.
    Keys({ VK_SHIFT, VK_TAB });
    ASSERT_TRUE(FocusIs(kIdTab)) << Describe(Focus());
    Keys({ VK_SHIFT, VK_TAB });
    ASSERT_TRUE(FocusIs(kIdApply)) << Describe(Focus());
    Keys({ VK_RETURN });
    EXPECT_TRUE(VsyncSaved()) << "Enter on Apply did not save the switch";

    // A page turn away from a Reset, and a question over a pressed button.
    Keys({ VK_CONTROL, VK_TAB });
    ASSERT_TRUE(OnPage(1));
    Keys({ VK_MENU, 'R' });
    ASSERT_TRUE(FocusIs(kIdResetPad)) << Describe(Focus());
    Keys({ VK_CONTROL, VK_TAB });
    ASSERT_TRUE(OnPage(2));
    ASSERT_TRUE(FocusIs(kIdTab)) << Describe(Focus());
    EXPECT_EQ("", StrayDefaults()) << "after the page turn";
    Keys({ VK_MENU, 'S' });
    HWND box = WaitForBox(kStartTitle, kStartText);
    ASSERT_TRUE(box != 0) << "no question";
    EXPECT_EQ("", StrayDefaults()) << "while the question is shown";
    ASSERT_NO_FATAL_FAILURE(CancelAndComeBack(box));
    ASSERT_TRUE(FocusIs(kIdStart)) << Describe(Focus());
    EXPECT_EQ("", StrayDefaults()) << "after the question";

    // Tab to a button, a question, and Enter presses the button again.
    Keys({ VK_SHIFT, VK_TAB });
    Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kIdStart)) << Describe(Focus());
    Keys({ VK_RETURN });
    ASSERT_NO_FATAL_FAILURE(ExpectQuestionAndCancel(kStartTitle, kStartText));
    ASSERT_TRUE(FocusIs(kIdStart)) << Describe(Focus());
    Keys({ VK_RETURN });
    ASSERT_NO_FATAL_FAILURE(ExpectQuestionAndCancel(kStartTitle, kStartText));

    CloseWithoutSaving();
}

TEST_F(E2eKeyboard, ALetterAlonePressesItsButtonFromACheckBoxAndPicksAnItemInAList)
{
    // The dialog manager's own rule: a control that takes no letters leaves
    // them to the underlined buttons.
    Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kCheckVsync));
    Keys({ VK_SPACE });
    ASSERT_TRUE(VsyncChecked());
    Keys({ 'C' });
    ASSERT_NO_FATAL_FAILURE(ExpectQuestionAndCancel(kCloseTitle, kCloseText));
    ASSERT_TRUE(FocusIs(kIdClose)) << Describe(Focus());
    Keys({ VK_SHIFT, VK_TAB });
    Keys({ VK_SHIFT, VK_TAB });
    ASSERT_TRUE(FocusIs(kIdFirstCheck + kSwitchCount - 1)) << Describe(Focus());
    Keys({ 'A' });
    ASSERT_TRUE(VsyncSaved()) << "A on a check box did not apply";

    // A list takes its letters: C picks "C", S (no item) changes nothing,
    // and neither is a button's.
    Keys({ VK_CONTROL, VK_TAB });
    ASSERT_TRUE(OnPage(1));
    ASSERT_TRUE(FocusIs(kIdApply)) << Describe(Focus());
    Keys({ VK_TAB });
    Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kPadButton1)) << Describe(Focus());
    HWND list = Control(kPadButton1);
    Keys({ 'C' });
    ASSERT_TRUE(kit::WaitUntil([&] { return SendMessageW(list, CB_GETCURSEL, 0, 0) == kPositionC; }));
    Keys({ 'S' });
    ExpectStillOpen();
    EXPECT_EQ(kPositionC, SendMessageW(list, CB_GETCURSEL, 0, 0));
    EXPECT_TRUE(FocusIs(kPadButton1)) << Describe(Focus());
    EXPECT_EQ(std::vector<unsigned char>(kDefaultAssign, kDefaultAssign + kAssignCount),
              kit::ReadRegBinary(kButtonAssign)) << "a letter on a list applied";

    CloseWithoutSaving();
}

TEST_F(E2eKeyboard, CtrlTabAndCtrlPageKeysTurnThePagesWhereverTheFocusIs)
{
    // From a check box of the General page: the focus leaves the page that
    // is hidden.
    Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kCheckVsync));
    struct Turn {
        std::initializer_list<WORD> keys;
        int page;
    };
    const Turn turns[] = {
        { { VK_CONTROL, VK_TAB }, 1 },           { { VK_CONTROL, VK_TAB }, 2 },
        { { VK_CONTROL, VK_TAB }, 0 },           { { VK_CONTROL, VK_SHIFT, VK_TAB }, 2 },
        { { VK_CONTROL, VK_SHIFT, VK_TAB }, 1 }, { { VK_CONTROL, VK_NEXT }, 2 },
        { { VK_CONTROL, VK_NEXT }, 0 },          { { VK_CONTROL, VK_PRIOR }, 2 },
    };
    for (const Turn &t : turns) {
        SCOPED_TRACE(::testing::Message() << "to page " << t.page);
        Keys(t.keys);
        ASSERT_TRUE(OnPage(t.page)) << "selected " << Selected();
        ASSERT_TRUE(FocusIs(kIdTab)) << Describe(Focus());
    }
    // On the Keyboard page, from one of its lists.
    Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kKeySpace));
    Keys({ VK_CONTROL, VK_PRIOR });
    ASSERT_TRUE(OnPage(1));
    ASSERT_TRUE(FocusIs(kIdTab)) << Describe(Focus());
    Keys({ VK_ESCAPE });
    ExpectExit(0);
}

TEST_F(E2eKeyboard, SpaceArrowsAndAltLettersEditAskApplyAndReset)
{
    // Space on the first check box, as a click: an edit that Apply saves.
    Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kCheckVsync));
    Keys({ VK_SPACE });
    ASSERT_TRUE(VsyncChecked());

    // With an edit, Esc, Alt+S and Alt+C ask their questions; after each
    // the focus is back where it was (a pressed button takes it, as a click).
    Keys({ VK_ESCAPE });
    ASSERT_NO_FATAL_FAILURE(ExpectQuestionAndCancel(kCloseTitle, kCloseText));
    ASSERT_TRUE(FocusIs(kCheckVsync)) << Describe(Focus());
    Keys({ VK_MENU, 'S' });
    ASSERT_NO_FATAL_FAILURE(ExpectQuestionAndCancel(kStartTitle, kStartText));
    ASSERT_TRUE(FocusIs(kIdStart)) << Describe(Focus());
    Keys({ VK_MENU, 'C' });
    ASSERT_NO_FATAL_FAILURE(ExpectQuestionAndCancel(kCloseTitle, kCloseText));
    ASSERT_TRUE(FocusIs(kIdClose)) << Describe(Focus());

    Keys({ VK_MENU, 'A' });
    ASSERT_TRUE(VsyncSaved()) << "Alt+A did not save the switch";

    // The Gamepad page: Down in the list of button 1 moves A to B. Apply
    // kept the focus through the page turn, and Tab goes on round the ring.
    Keys({ VK_CONTROL, VK_TAB });
    ASSERT_TRUE(OnPage(1));
    ASSERT_TRUE(FocusIs(kIdApply)) << Describe(Focus());
    Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kIdTab)) << Describe(Focus());
    Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kPadButton1)) << Describe(Focus());
    HWND list = Control(kPadButton1);
    ASSERT_EQ(kPositionA, SendMessageW(list, CB_GETCURSEL, 0, 0));
    Keys({ VK_DOWN });
    ASSERT_TRUE(kit::WaitUntil([&] { return SendMessageW(list, CB_GETCURSEL, 0, 0) == kPositionB; }));
    Keys({ VK_MENU, 'A' });
    ASSERT_TRUE(kit::WaitUntil([&] {
        std::vector<unsigned char> v = kit::ReadRegBinary(kButtonAssign);
        return v.size() == kAssignCount && v[0] == 12;
    })) << "Alt+A did not save byte 0";

    // Alt+R presses the Reset of the page shown: A again.
    Keys({ VK_MENU, 'R' });
    ASSERT_TRUE(kit::WaitUntil([&] { return SendMessageW(list, CB_GETCURSEL, 0, 0) == kPositionA; }));
    ASSERT_TRUE(FocusIs(kIdResetPad)) << Describe(Focus());

    // Enter on the focused Reset presses it too.
    for (int i = 0; i < kPadCount; ++i)
        Keys({ VK_SHIFT, VK_TAB });
    ASSERT_TRUE(FocusIs(kPadButton1)) << Describe(Focus());
    Keys({ VK_DOWN });
    ASSERT_TRUE(kit::WaitUntil([&] { return SendMessageW(list, CB_GETCURSEL, 0, 0) == kPositionB; }));
    for (int i = 0; i < kPadCount; ++i)
        Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kIdResetPad)) << Describe(Focus());
    Keys({ VK_RETURN });
    ASSERT_TRUE(kit::WaitUntil([&] { return SendMessageW(list, CB_GETCURSEL, 0, 0) == kPositionA; }));
    Keys({ VK_MENU, 'A' });
    ASSERT_TRUE(kit::WaitUntil([&] {
        std::vector<unsigned char> v = kit::ReadRegBinary(kButtonAssign);
        return v == std::vector<unsigned char>(kDefaultAssign, kDefaultAssign + kAssignCount);
    })) << "Reset and Apply did not store the defaults";

    // Everything saved: Esc closes without a question.
    Keys({ VK_ESCAPE });
    EXPECT_TRUE(kit::NoMessageBox(m_launcher.pid(), 500));
    ExpectExit(0);
}

// In English the letters are those after each '&' of the English texts,
// which here are the same as the Japanese ones.
class E2eKeyboardInEnglish : public E2eKeyboard {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("hoza.ini"), "[Application]\r\nLanguage=en\r\n"));
        E2eKeyboard::SetUp();
    }
};

TEST_F(E2eKeyboardInEnglish, AltLettersAskApplyAndReset)
{
    const TextSet en = English();
    ASSERT_EQ(L"&Start game", kit::TextOf(Control(kIdStart)));
    Keys({ VK_TAB });
    ASSERT_TRUE(FocusIs(kCheckVsync));
    Keys({ VK_SPACE });
    ASSERT_TRUE(VsyncChecked());

    Keys({ VK_MENU, 'S' });
    ASSERT_NO_FATAL_FAILURE(ExpectQuestionAndCancel(en.startTitle.c_str(), en.startText.c_str()));
    ASSERT_TRUE(FocusIs(kIdStart)) << Describe(Focus());
    Keys({ VK_MENU, 'C' });
    ASSERT_NO_FATAL_FAILURE(ExpectQuestionAndCancel(en.closeTitle.c_str(), en.closeText.c_str()));
    ASSERT_TRUE(FocusIs(kIdClose)) << Describe(Focus());
    Keys({ VK_MENU, 'A' });
    ASSERT_TRUE(VsyncSaved()) << "Alt+A did not save the switch";

    // Alt+R on the Keyboard page restores its defaults: an edit again.
    Keys({ VK_CONTROL, VK_SHIFT, VK_TAB });
    ASSERT_TRUE(OnPage(2));
    Keys({ VK_MENU, 'R' });
    ASSERT_TRUE(FocusIs(kIdResetKey)) << Describe(Focus());
    Keys({ VK_ESCAPE });
    HWND box = WaitForBox(en.closeTitle.c_str(), en.closeText.c_str());
    ASSERT_TRUE(box != 0) << "Alt+R made no edit to ask about";
    ASSERT_NO_FATAL_FAILURE(kit::AnswerMessageBox(box, IDNO));
    ExpectExit(0);
}

} // namespace
