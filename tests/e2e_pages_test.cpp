// The real Hoza.exe driven through its pages from outside: assignment
// lists, check boxes, Apply, tab switching and the close question. Uses the
// HKCU of the test prefix.
#include <gtest/gtest.h>

#include "Contract.h"
#include "Driver.h"
#include "EndToEnd.h"
#include "Scratch.h"

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace contract;

enum {
    kCheckFullScreen = kIdFirstCheck + 3, kPadButton1 = kIdFirstList, kPositionR = 8
};

std::vector<unsigned char> DefaultAssign()
{
    return std::vector<unsigned char>(kDefaultAssign, kDefaultAssign + kAssignCount);
}

class E2ePages : public kit::OpenEndToEnd {
protected:
    // As a user: the Gamepad tab, then "R" in the list of button 1.
    void PickRForButton1()
    {
        SendMessageW(Control(kIdTab), TCM_SETCURFOCUS, 1, 0);
        HWND combo = Control(kPadButton1);
        ASSERT_TRUE(combo != 0);
        kit::PickComboItem(combo, kPositionR);
        // Reading the selection back confirms the pick took before any caller relies on it.
        ASSERT_EQ(kPositionR, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    }
};

// hoza.ini's choice of texts: a language, and [Texts] over it.
struct LanguageCase {
    // Used by PrintTo and as the suffix of each instantiated test name, so it has to stay a valid
    // test name and be unique among the cases.
    const char *name;
    std::string ini; // narrow literals are code page 932, u8 ones UTF-8; empty: no file
    // The full set of texts the window, its tabs and controls, and its boxes are expected to show
    // for this case.
    TextSet texts;
};

// GoogleTest prints a parameter with this overload in failure output, so a failing case shows its
// name rather than the raw bytes of the struct.
void PrintTo(const LanguageCase &c, std::ostream *os) { *os << c.name; }

// Under Wine the user's language follows the locale of the run.
bool JapaneseUser()
{
    // An unset HOZA_LOCALE counts as Japanese; otherwise only a value starting with "ja" does, so
    // "ja_JP" gives Japanese and "en_US" English.
    const char *locale = std::getenv("HOZA_LOCALE");
    return !locale || std::strncmp(locale, "ja", 2) == 0;
}

std::vector<LanguageCase> LanguageCases()
{
    // Each expected set copies a base set and then overwrites just the entries that its case's
    // [Texts] changes; every other entry must read back as the base set's own. Apply is absent
    // here because its value is left empty.
    TextSet french = English();
    french.title = L"Hoza - Menu de démarrage";
    french.tabs[0] = L"Général";
    french.buttons[0] = L"&Démarrer le jeu";
    french.checks[0] = L"Réduire le scintillement";
    french.buttonFormat = L"Bouton %d :";
    french.closeText = L"Enregistrer les réglages modifiés ?";
    french.notFoundText = L"Game.exe est introuvable.";
    // That case's ini names no Language, so the base is Japanese. Its Button value carries a %s
    // beside the %d, and buttonFormat is left as the Japanese one, so such a format is expected to
    // be refused.
    TextSet chinese = Japanese();
    chinese.tabs[1] = L"游戏手柄";
    // One Reset key feeds both Reset buttons, at indices 3 and 4.
    chinese.buttons[3] = chinese.buttons[4] = L"重置(&R)";
    chinese.checks[2] = L"播放 BGS 和 SE";
    chinese.startText = L"开始游戏前保存更改的设置吗？";
    chinese.startTitle = L"开始游戏 - 确认";
    chinese.errorTitle = L"错误";
    chinese.cannotStartText = L"无法启动 Game.exe。";
    // The Cp932 case writes these as code page 932 bytes in a narrow literal, not UTF-8.
    TextSet hiragana = Japanese();
    hiragana.buttons[1] = L"おわる(&C)";
    hiragana.closeTitle = L"おわる - かくにん";
    // Values of 10000 characters are expected to read back as exactly kTextMax characters, the
    // cut-off length.
    TextSet cut = Japanese();
    cut.buttons[0] = std::wstring(kTextMax, L's');
    cut.closeText = std::wstring(kTextMax, L'q');
    const std::string tenThousand(10000, 's');
    // Each key its own text, over English; a check box's key is its value's name.
    TextSet own = { L"<DefaultTitle>",
                    { L"<General>", L"<Gamepad>", L"<Keyboard>" },
                    { L"<&Start>", L"<&Close>", L"<&Apply>", L"<&Reset>", L"<&Reset>" },
                    {},
                    L"<Button %d>",
                    L"<CloseQuestion>", L"<CloseQuestionTitle>", L"<StartQuestion>", L"<StartQuestionTitle>",
                    L"<ErrorTitle>", L"", L"<GameNotFound>", L"<GameNotStarted>", L"", L"" };
    // Each key lines up with a field of own. Check box keys come from kSwitchNames, and each name
    // is widened byte by byte into "<name>", which gives the right text only while the names are
    // ASCII.
    std::vector<std::string> keys = { "DefaultTitle", "General", "Gamepad", "Keyboard", "Start", "Close", "Apply",
                                      "Reset", "CloseQuestion", "CloseQuestionTitle", "StartQuestion",
                                      "StartQuestionTitle", "ErrorTitle", "GameNotFound", "GameNotStarted" };
    for (int i = 0; i < kSwitchCount; ++i) {
        const std::string name(kSwitchNames[i]);
        own.checks[i] = L"<" + std::wstring(name.begin(), name.end()) + L">";
        keys.push_back(name);
    }
    // Language=en makes English the base, so every field left empty in own keeps English's text.
    std::string everyKey = "[Application]\r\nLanguage=en\r\n[Texts]\r\nButton=<Button %d>\r\n";
    for (const std::string &k : keys) {
        // Only the four button keys get a mnemonic &, for example "Start=<&Start>", matching
        // own.buttons.
        const bool button = k == "Start" || k == "Close" || k == "Apply" || k == "Reset";
        everyKey += k + "=<" + (button ? "&" : "") + k + ">\r\n";
    }
    // "Empty" and "Other" (fr) fall back to Japanese. "EnAsProfileNames" expects the section and
    // key to match without regard to case and the padded "EN" to still mean English.
    return {
        { "NoFile", "", Japanese() },
        { "Ja", "[Application]\r\nLanguage=ja\r\n", Japanese() },
        { "Empty", "[Application]\r\nLanguage=\r\n", Japanese() },
        { "Other", "[Application]\r\nLanguage=fr\r\n", Japanese() },
        { "En", "[Application]\r\nLanguage=en\r\n", English() },
        { "EnAsProfileNames", "[APPLICATION]\r\n  language = EN  \r\n", English() },
        { "Auto", "[Application]\r\nLanguage=auto\r\n", JapaneseUser() ? Japanese() : English() },
        // Empty keeps the set's own, as a Button without exactly one %d does.
        { "FrenchOverEnglish",
          u8"[Application]\r\nLanguage=en\r\n[Texts]\r\nDefaultTitle=Hoza - Menu de démarrage\r\nGeneral=Général\r\n"
          u8"Start=&Démarrer le jeu\r\nApply=\r\nWaitForVsync=Réduire le scintillement\r\nButton=Bouton %d :\r\n"
          u8"CloseQuestion=Enregistrer les réglages modifiés ?\r\nGameNotFound=Game.exe est introuvable.\r\n",
          french },
        { "ChineseOverJapanese",
          u8"[Texts]\r\nGamepad=游戏手柄\r\nReset=重置(&R)\r\nPlaySound=播放 BGS 和 SE\r\n"
          u8"StartQuestion=开始游戏前保存更改的设置吗？\r\nStartQuestionTitle=开始游戏 - 确认\r\nErrorTitle=错误\r\n"
          u8"GameNotStarted=无法启动 Game.exe。\r\nButton=按钮 %s %d\r\n",
          chinese },
        { "Cp932", "[Texts]\r\nClose=おわる(&C)\r\nCloseQuestionTitle=おわる - かくにん\r\n", hiragana },
        { "EveryKey", everyKey, own },
        { "TenThousandCharacters", "[Texts]\r\nStart=" + tenThousand + "\r\nCloseQuestion=" + std::string(10000, 'q') + "\r\n",
          cut },
    };
}

// Each case starts with an empty m_dir and no window, so hoza.ini can be written before Open.
class E2eTexts : public kit::EndToEnd, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The box with this title and text, answered.
    void Answer(const std::wstring &title, const std::wstring &text, int button)
    {
        // The title and text together pick the box; the failure message names only the title.
        HWND box = WaitForBox(title.c_str(), text.c_str());
        ASSERT_TRUE(box != 0) << "no box titled " << ::testing::PrintToString(title);
        ASSERT_NO_FATAL_FAILURE(kit::AnswerMessageBox(box, button));
    }
};

// As the real window gives them back in the wide form, whatever the
// system's code page: the title, every text of the tabs, buttons, check
// boxes and labels, and of the questions and the error boxes.
TEST_P(E2eTexts, EveryTextReadsBackInTheSetChosen)
{
    const LanguageCase &c = GetParam();
    const TextSet &t = c.texts;
    // An empty ini writes no hoza.ini at all, which is the NoFile case.
    if (!c.ini.empty())
        ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("hoza.ini"), c.ini));
    ASSERT_TRUE(Open(m_dir.path()) != 0) << "no launcher window";

    EXPECT_EQ(t.title, kit::TextOf(m_hWnd));
    HWND tab = Control(kIdTab);
    ASSERT_EQ(3, SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.tabs[i], kit::TabItemText(tab, i)) << "tab " << i;
    for (int b = 0; b < kButtonCount; ++b)
        EXPECT_EQ(t.buttons[b], kit::TextOf(Control(kIdStart + b))) << "button " << b;
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(t.checks[i], kit::TextOf(Control(kIdFirstCheck + i))) << "check box " << i;
    for (int k = 0; k < kAssignCount; ++k)
        EXPECT_EQ(LabelText(t, k), kit::TextOf(Control(kIdFirstLabel + k))) << "label " << k;

    // With an edit, Start asks; No, and the game is not there; once more
    // with a game that cannot start; then the close question.
    kit::PickComboItem(Control(kPadButton1), kPositionR);
    kit::Click(Control(kIdStart));
    ASSERT_NO_FATAL_FAILURE(Answer(t.startTitle, t.startText, IDNO));
    ASSERT_NO_FATAL_FAILURE(Answer(t.errorTitle, t.notFoundText, IDOK));
    // A text file named game.exe is found but cannot run, so the second Start must end in the
    // cannot-start error instead.
    ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("game.exe"), "this is not a program\r\n"));
    kit::Click(Control(kIdStart));
    ASSERT_NO_FATAL_FAILURE(Answer(t.startTitle, t.startText, IDNO));
    ASSERT_NO_FATAL_FAILURE(Answer(t.errorTitle, t.cannotStartText, IDOK));
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    AnswerCloseNo(t.closeTitle.c_str(), t.closeText.c_str());
}

// The lambda names each test after its case, so a run shows names such as
// Languages/E2eTexts.EveryTextReadsBackInTheSetChosen/Cp932.
INSTANTIATE_TEST_SUITE_P(Languages, E2eTexts, ::testing::ValuesIn(LanguageCases()),
                         [](const ::testing::TestParamInfo<LanguageCase> &i) { return std::string(i.param.name); });

// A screen reader names a list, which has no text of its own, after the
// static text just before it in its parent's sibling order: its label.
TEST_F(E2ePages, EachListComesJustAfterItsLabel)
{
    for (int k = 0; k < kAssignCount; ++k) {
        SCOPED_TRACE(::testing::Message() << "list " << k);
        HWND list = Control(kIdFirstList + k);
        ASSERT_TRUE(list != 0);
        // GW_HWNDPREV is the sibling directly before the list. It must be the Static whose id is
        // kIdFirstLabel + k, not merely some label on the page.
        HWND before = GetWindow(list, GW_HWNDPREV);
        ASSERT_TRUE(before != 0) << "the first of its page";
        EXPECT_EQ(L"Static", kit::ClassOf(before));
        EXPECT_EQ(kIdFirstLabel + k, GetDlgCtrlID(before));
        EXPECT_EQ(LabelText(k), kit::TextOf(before));
    }
}

TEST_F(E2ePages, RForGamepadButton1AndApplyStores18InByte0)
{
    PickRForButton1();
    kit::Click(Control(kIdApply));
    // The launcher writes from its own process, so the registry is polled until byte 0 reads 18
    // rather than read once.
    ASSERT_TRUE(kit::WaitUntil([] {
        std::vector<unsigned char> v = kit::ReadRegBinary(kButtonAssign);
        return !v.empty() && v[0] == 18;
    })) << "byte 0 of ButtonAssign did not become 18";
    // Comparing the whole vector with the defaults, changed in byte 0 alone, shows that Apply
    // changed no other byte.
    std::vector<unsigned char> expected = DefaultAssign();
    expected[0] = 18;
    EXPECT_EQ(expected, kit::ReadRegBinary(kButtonAssign));

    // Saved, so closing asks nothing.
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    // For 700 ms no box may appear in the launcher's process, since Apply left nothing unsaved.
    EXPECT_TRUE(kit::NoMessageBox(m_launcher.pid(), 700));
    ExpectExit(0);
}

TEST_F(E2ePages, CheckBoxClickAndApplyStoresTheSwitch)
{
    HWND box = Control(kCheckFullScreen);
    ASSERT_TRUE(box != 0);
    kit::Click(box);
    ASSERT_TRUE(kit::WaitUntil([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    kit::Click(Control(kIdApply));
    DWORD value = 0;
    ASSERT_TRUE(kit::WaitUntil([&] { return kit::ReadRegDword("LaunchInFullScreen", &value) && value == 1; }))
        << "LaunchInFullScreen did not become 1";
    // Apply is expected to leave the other switches at 0, 1 and 1 and the assignment bytes at
    // their defaults.
    DWORD vsync = 9, music = 9, sound = 9;
    EXPECT_TRUE(kit::ReadRegDword("WaitForVsync", &vsync) && vsync == 0);
    EXPECT_TRUE(kit::ReadRegDword("PlayMusic", &music) && music == 1);
    EXPECT_TRUE(kit::ReadRegDword("PlaySound", &sound) && sound == 1);
    EXPECT_EQ(DefaultAssign(), kit::ReadRegBinary(kButtonAssign));

    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(kit::NoMessageBox(m_launcher.pid(), 700));
    ExpectExit(0);
}

TEST_F(E2ePages, CloseWithEditsCancelKeepsThemAndNoEndsWithoutSaving)
{
    PickRForButton1();
    // The snapshot is taken after the edit, and Cancel and then No must both leave the settings
    // byte-for-byte equal to it.
    std::string before = kit::SettingsSnapshot();

    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    HWND box = WaitForBox(kCloseTitle, kCloseText);
    ASSERT_TRUE(box != 0) << "no close question";
    ASSERT_NO_FATAL_FAILURE(kit::AnswerMessageBox(box, IDCANCEL));

    ExpectStillOpen();
    // The list still showing R shows that Cancel kept the unsaved edit in the window and did not
    // reload the settings.
    EXPECT_EQ(kPositionR, SendMessageW(Control(kPadButton1), CB_GETCURSEL, 0, 0));
    EXPECT_EQ(before, kit::SettingsSnapshot());

    // The edits are still unsaved: the next close asks again.
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_NO_FATAL_FAILURE(AnswerCloseNo());
    EXPECT_EQ(before, kit::SettingsSnapshot());
    EXPECT_EQ(DefaultAssign(), kit::ReadRegBinary(kButtonAssign));
}

TEST_F(E2ePages, CloseWithEditsYesSavesAndEnds)
{
    PickRForButton1();
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    HWND box = WaitForBox(kCloseTitle, kCloseText);
    ASSERT_TRUE(box != 0) << "no close question";
    kit::PressButton(box, IDYES);
    ExpectExit(0);
    std::vector<unsigned char> expected = DefaultAssign();
    expected[0] = 18;
    EXPECT_EQ(expected, kit::ReadRegBinary(kButtonAssign));
}

TEST_F(E2ePages, TabSelectionShowsExactlyOnePage)
{
    HWND tab = Control(kIdTab);
    ASSERT_TRUE(tab != 0);
    // Page(i) gives the page of each of the three tabs; each must exist and be a window other than
    // the main one.
    const HWND pages[3] = { Page(0), Page(1), Page(2) };
    for (HWND page : pages)
        ASSERT_TRUE(page != 0 && page != m_hWnd);
    auto shown = [&] {
        std::vector<bool> v;
        for (HWND page : pages)
            v.push_back(IsWindowVisible(page) != FALSE);
        return v;
    };
    EXPECT_EQ((std::vector<bool>{ true, false, false }), shown()) << "at start";

    // The order revisits pages out of sequence, from 0 to 2 and from 2 back to 1, so a page hidden
    // once must show again, and each step must leave exactly one page visible.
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
    ExpectExit(0);
}

// Whether the process has loaded a module of this name.
bool HasModule(DWORD pid, const char *name)
{
    // Asking for SNAPMODULE32 together with SNAPMODULE lists 32-bit modules as well, which matters
    // when a 64-bit test inspects a 32-bit launcher. A snapshot that fails counts as the module
    // not being loaded.
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, pid);
    if (snap == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32 me;
    me.dwSize = sizeof me;
    bool found = false;
    for (BOOL ok = Module32First(snap, &me); ok && !found; ok = Module32Next(snap, &me))
        found = lstrcmpiA(me.szModule, name) == 0;
    CloseHandle(snap);
    return found;
}

TEST_F(E2ePages, GamepadPageWithoutAPadHighlightsNothingAndReportsNothing)
{
    // Nothing of the joystick API before the page is first shown.
    EXPECT_FALSE(HasModule(m_launcher.pid(), "winmm.dll"));
    SendMessageW(Control(kIdTab), TCM_SETCURFOCUS, 1, 0);
    EXPECT_TRUE(kit::WaitUntil([&] { return HasModule(m_launcher.pid(), "winmm.dll"); }))
        << "the page did not look for a gamepad";
    // Long enough for a search round that finds no pad.
    EXPECT_TRUE(kit::NoMessageBox(m_launcher.pid(), 1500));
    for (int k = 0; k < kPadCount; ++k) {
        HWND label = Control(kIdFirstLabel + k);
        ASSERT_TRUE(label != 0);
        // The label is repainted at once so that the sampled pixels are current. None of the
        // kPadCount labels may show any of the highlight colour.
        RedrawWindow(label, 0, 0, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(0, kit::ShareOfColour(label, GetSysColor(COLOR_HIGHLIGHT))) << "button " << k + 1;
    }
    CloseUnedited();
}

// The three ways to close share one handling: each asks with edits.
class E2eCloseWays : public kit::EndToEnd {};

// Each way gets its own TempDir and HozaProcess, so no window or edit carries over from one way to
// the next.
TEST_F(E2eCloseWays, EveryWayAsksTheSameQuestionAndNoEnds)
{
    struct Way {
        const char *what;
        std::function<void(HWND)> close;
    };
    const Way ways[] = {
        { "Close button", [](HWND w) { kit::Click(kit::FindControl(w, kIdClose)); } },
        { "close box", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); } },
        { "window menu Close", [](HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); } },
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        kit::TempDir dir;
        kit::HozaProcess l;
        HWND w = l.Open(dir.path());
        ASSERT_TRUE(w != 0);
        HWND combo = kit::FindControl(w, kPadButton1);
        ASSERT_TRUE(combo != 0);
        kit::PickComboItem(combo, kPositionR);

        way.close(w);
        // The wait is limited to this launcher's process id; the text is then checked against the
        // close question.
        HWND box = kit::ExpectBoxText(kit::WaitForMessageBox(l.pid(), kCloseTitle), kCloseText);
        ASSERT_TRUE(box != 0) << "no close question";
        kit::PressButton(box, IDNO);
        ASSERT_NO_FATAL_FAILURE(kit::ExpectExit(l, 0));
        // After No, the assignment must still be the defaults, as the registry held them before
        // the edit.
        EXPECT_EQ(DefaultAssign(), kit::ReadRegBinary(kButtonAssign));
    }
}

} // namespace
