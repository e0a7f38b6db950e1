// The real Hoza.exe driven through its pages from outside: assignment
// lists, check boxes, Apply, tab switching and the close question. Uses the
// HKCU of the test prefix.
#include <gtest/gtest.h>

#include "Driver.h"
#include "Scratch.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const unsigned char kDefaultAssign[25] = {
    11, 12, 13, 14, 15, 16, 17, 18, 0, 0,
    13, 13, 12, 12, 11, 11, 12, 13, 0, 0, 14, 15, 16, 17, 18
};

enum {
    kTab = 16, kClose = 0x1001, kApply = 0x1002,
    kCheckVsync = 0x201, kCheckFullScreen = 0x204, kPadButton1 = 1024, kKeySpace = 1034,
    kPositionR = 8
};

const wchar_t kCloseTitle[] = L"閉じる - 確認";
const wchar_t kCloseText[] = L"コンフィグ内容を保存しますか？";

std::vector<unsigned char> DefaultAssign()
{
    return std::vector<unsigned char>(kDefaultAssign, kDefaultAssign + 25);
}

class E2ePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::DeleteSettingsKey();
        ASSERT_TRUE(m_launcher.Start(kit::LauncherExe(), m_dir.path()));
        m_hWnd = m_launcher.WaitForWindow();
        ASSERT_TRUE(m_hWnd != 0) << "no launcher window";
    }
    void TearDown() override { kit::DeleteSettingsKey(); }

    HWND Control(int id) const { return kit::FindControl(m_hWnd, id); }

    // As a user: the Gamepad tab, then "R" in the list of button 1.
    void PickRForButton1()
    {
        SendMessageW(Control(kTab), TCM_SETCURFOCUS, 1, 0);
        HWND combo = Control(kPadButton1);
        ASSERT_TRUE(combo != 0);
        kit::PickComboItem(combo, kPositionR);
        ASSERT_EQ(kPositionR, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    }

    void ExpectExitZero()
    {
        DWORD code = 99;
        ASSERT_TRUE(m_launcher.WaitExit(&code)) << "the launcher did not end";
        EXPECT_EQ(0u, code);
    }

    // The close question, checked for its text; null when it did not come.
    HWND WaitForCloseQuestion()
    {
        HWND box = kit::WaitForMessageBox(m_launcher.pid(), kCloseTitle);
        if (box)
            EXPECT_EQ(kCloseText, kit::MessageBoxText(box));
        return box;
    }

    kit::TempDir m_dir;
    kit::Launcher m_launcher;
    HWND m_hWnd = 0;
};

TEST_F(E2ePages, RForGamepadButton1AndApplyStores18InByte0)
{
    PickRForButton1();
    kit::Click(Control(kApply));
    ASSERT_TRUE(kit::WaitUntil([] {
        std::vector<unsigned char> v = kit::ReadRegBinary("ButtonAssign");
        return !v.empty() && v[0] == 18;
    })) << "byte 0 of ButtonAssign did not become 18";
    std::vector<unsigned char> expected = DefaultAssign();
    expected[0] = 18;
    EXPECT_EQ(expected, kit::ReadRegBinary("ButtonAssign"));

    // Saved, so closing asks nothing.
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(kit::NoMessageBox(m_launcher.pid(), 700));
    ExpectExitZero();
}

TEST_F(E2ePages, CheckBoxClickAndApplyStoresTheSwitch)
{
    HWND box = Control(kCheckFullScreen);
    ASSERT_TRUE(box != 0);
    kit::Click(box);
    ASSERT_TRUE(kit::WaitUntil([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    kit::Click(Control(kApply));
    DWORD value = 0;
    ASSERT_TRUE(kit::WaitUntil([&] { return kit::ReadRegDword("LaunchInFullScreen", &value) && value == 1; }))
        << "LaunchInFullScreen did not become 1";
    DWORD vsync = 9, music = 9, sound = 9;
    EXPECT_TRUE(kit::ReadRegDword("WaitForVsync", &vsync) && vsync == 0);
    EXPECT_TRUE(kit::ReadRegDword("PlayMusic", &music) && music == 1);
    EXPECT_TRUE(kit::ReadRegDword("PlaySound", &sound) && sound == 1);
    EXPECT_EQ(DefaultAssign(), kit::ReadRegBinary("ButtonAssign"));

    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(kit::NoMessageBox(m_launcher.pid(), 700));
    ExpectExitZero();
}

TEST_F(E2ePages, CloseWithEditsCancelKeepsThemAndNoEndsWithoutSaving)
{
    PickRForButton1();
    std::string before = kit::SettingsSnapshot();

    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    HWND box = WaitForCloseQuestion();
    ASSERT_TRUE(box != 0) << "no close question";
    kit::PressButton(box, IDCANCEL);
    ASSERT_TRUE(kit::WaitUntil([&] { return !IsWindow(box); }));

    EXPECT_TRUE(kit::NoMessageBox(m_launcher.pid(), 500));
    EXPECT_TRUE(m_launcher.Running());
    EXPECT_EQ(m_hWnd, kit::FindTopLevel(m_launcher.pid(), "HozaDialog"));
    EXPECT_TRUE(IsWindowVisible(m_hWnd));
    EXPECT_EQ(kPositionR, SendMessageW(Control(kPadButton1), CB_GETCURSEL, 0, 0));
    EXPECT_EQ(before, kit::SettingsSnapshot());

    // The edits are still unsaved: the next close asks again.
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    box = WaitForCloseQuestion();
    ASSERT_TRUE(box != 0) << "no second close question";
    kit::PressButton(box, IDNO);
    ExpectExitZero();
    EXPECT_EQ(before, kit::SettingsSnapshot());
    EXPECT_EQ(DefaultAssign(), kit::ReadRegBinary("ButtonAssign"));
}

TEST_F(E2ePages, CloseWithEditsYesSavesAndEnds)
{
    PickRForButton1();
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    HWND box = WaitForCloseQuestion();
    ASSERT_TRUE(box != 0) << "no close question";
    kit::PressButton(box, IDYES);
    ExpectExitZero();
    std::vector<unsigned char> expected = DefaultAssign();
    expected[0] = 18;
    EXPECT_EQ(expected, kit::ReadRegBinary("ButtonAssign"));
}

TEST_F(E2ePages, TabSelectionShowsExactlyOnePage)
{
    HWND tab = Control(kTab);
    ASSERT_TRUE(tab != 0);
    const HWND pages[3] = {
        GetParent(Control(kCheckVsync)), GetParent(Control(kPadButton1)), GetParent(Control(kKeySpace))
    };
    for (HWND page : pages)
        ASSERT_TRUE(page != 0 && page != m_hWnd);
    auto shown = [&] {
        std::vector<bool> v;
        for (HWND page : pages)
            v.push_back(IsWindowVisible(page) != FALSE);
        return v;
    };
    EXPECT_EQ((std::vector<bool>{ true, false, false }), shown()) << "at start";

    const int order[] = { 1, 2, 0, 2, 1 };
    for (int s : order) {
        SCOPED_TRACE(s);
        SendMessageW(tab, TCM_SETCURFOCUS, s, 0);
        EXPECT_EQ(s, SendMessageW(tab, TCM_GETCURSEL, 0, 0));
        std::vector<bool> want(3, false);
        want[s] = true;
        EXPECT_EQ(want, shown());
    }
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ExpectExitZero();
}

// The three ways to close share one handling: each asks with edits.
class E2eCloseWays : public ::testing::Test {
protected:
    void SetUp() override { kit::DeleteSettingsKey(); }
    void TearDown() override { kit::DeleteSettingsKey(); }
};

TEST_F(E2eCloseWays, EveryWayAsksTheSameQuestionAndNoEnds)
{
    struct Way {
        const char *what;
        std::function<void(HWND)> close;
    };
    const Way ways[] = {
        { "Close button", [](HWND w) { kit::Click(kit::FindControl(w, kClose)); } },
        { "close box", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); } },
        { "window menu Close", [](HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); } },
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        kit::TempDir dir;
        kit::Launcher l;
        ASSERT_TRUE(l.Start(kit::LauncherExe(), dir.path()));
        HWND w = l.WaitForWindow();
        ASSERT_TRUE(w != 0);
        HWND combo = kit::FindControl(w, kPadButton1);
        ASSERT_TRUE(combo != 0);
        kit::PickComboItem(combo, kPositionR);

        way.close(w);
        HWND box = kit::WaitForMessageBox(l.pid(), kCloseTitle);
        ASSERT_TRUE(box != 0) << "no close question";
        EXPECT_EQ(kCloseText, kit::MessageBoxText(box));
        kit::PressButton(box, IDNO);
        DWORD code = 99;
        ASSERT_TRUE(l.WaitExit(&code)) << "the launcher did not end";
        EXPECT_EQ(0u, code);
        EXPECT_EQ(DefaultAssign(), kit::ReadRegBinary("ButtonAssign"));
    }
}

} // namespace
