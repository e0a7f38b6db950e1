// The launcher's main window, built inside the test process: the window
// class and frame, the picture, the tab control with its three pages and
// every edit they make, Apply and the close question. Messages are sent
// straight to the windows; message boxes are answered from a helper thread.
#include <gtest/gtest.h>

#include "Bitmaps.h"
#include "Boxes.h"
#include "Contract.h"
#include "Driver.h"
#include "GdiCount.h"
#include "Glyphs.h"
#include "InProcess.h"
#include "PictureCases.h"
#include "Scoped.h"
#include "Scratch.h"
#include "Text.h"
#include "TitleCases.h"

#include "../src/Display.h"
#include "../src/launch/FindFile.h"
#include "../src/shell/Shell.h"
#include "../src/state/HozaDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <cwchar>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace contract;

bool Shown(HWND hWnd)
{
    return hWnd && (GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::vector<unsigned char> Assignment()
{
    return std::vector<unsigned char>(g_pDialog->m_ButtonAssign, g_pDialog->m_ButtonAssign + kAssignCount);
}

void PresetAssignment(const unsigned char (&bytes)[kAssignCount])
{
    kit::WriteRegRaw(kValueNames[0], REG_BINARY, bytes, kAssignCount);
}

class MainWindow : public kit::InProcessWindow {
protected:
    HWND PageOf(int index) const
    {
        const HWND pages[] = { g_pDialog->m_hPageGeneral, g_pDialog->m_hPageGamepad, g_pDialog->m_hPageKeyboard };
        return pages[index];
    }

    // Which pages are visible, as a string of 0/1 in General, Gamepad, Keyboard order.
    std::string Visibility() const
    {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += Shown(PageOf(i)) ? '1' : '0';
        return s;
    }

    LRESULT Command(HWND to, int id, int code = 0, HWND from = 0)
    {
        return SendMessageA(to, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from));
    }
};

// ---------------------------------------------------------------- the shell

TEST_F(MainWindow, ClassAndFrame)
{
    ASSERT_NO_FATAL_FAILURE(Open());

    // A Unicode class: its procedure is given back as it is only in the
    // wide form.
    WNDCLASSEXW wc;
    std::memset(&wc, 0, sizeof wc);
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(0), L"HozaDialog", &wc));
    EXPECT_TRUE(IsWindowUnicode(m_hMain));
    EXPECT_EQ(static_cast<UINT>(CS_HREDRAW | CS_VREDRAW), wc.style);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), static_cast<HGDIOBJ>(wc.hbrBackground));
    EXPECT_EQ(LoadCursorA(0, IDC_ARROW), wc.hCursor);
    EXPECT_TRUE(wc.lpfnWndProc == MainWndProc);

    EXPECT_TRUE(GetMenu(m_hMain) == 0);
    const kit::Creation *made = CreationOf(m_hMain);
    ASSERT_TRUE(made != 0);
    EXPECT_EQ(static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), made->style);
    // The system adds WS_EX_WINDOWEDGE to any window with a caption.
    EXPECT_EQ(static_cast<DWORD>(WS_EX_APPWINDOW), made->exStyle & ~static_cast<DWORD>(WS_EX_WINDOWEDGE));
    // The system adds WS_CLIPSIBLINGS to every top-level window, and
    // WS_VISIBLE comes from showing it.
    EXPECT_EQ(static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              static_cast<DWORD>(GetWindowLongW(m_hMain, GWL_STYLE)) & ~(WS_CLIPSIBLINGS | WS_VISIBLE));
    EXPECT_TRUE(IsWindowVisible(m_hMain));
    EXPECT_NE(0, GetWindowLongW(m_hMain, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    RECT r;
    GetWindowRect(m_hMain, &r);
    EXPECT_EQ(kMainWidth, r.right - r.left);
    EXPECT_EQ(kMainHeight, r.bottom - r.top);
    EXPECT_FALSE(m_quit);
}

int CALLBACK NoteFamily(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

// The frame's minimise, maximise and close buttons are glyphs of Marlett:
// without it, where Wine draws the frame (as in the pictures), they show
// as the letters "0 1 r".
TEST(Frame, CaptionButtonsHaveTheirFont)
{
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wcscpy(lf.lfFaceName, L"Marlett");
    bool found = false;
    HDC dc = GetDC(0);
    EnumFontFamiliesExW(dc, &lf, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(0, dc);
    EXPECT_TRUE(found) << "no font Marlett";
}

// A font without kanji that links to none with them (as Wine 10's own
// Tahoma, and its bitmap System font, unless the prefix links them to a
// Japanese font) draws every Japanese text as the same boxes.
TEST_F(MainWindow, JapaneseTextDrawsAsKanji)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const CHozaDialog &d = *g_pDialog;
    const struct {
        const char *name;
        HWND hWnd;
    } drawn[] = { { "the caption", m_hMain },
                  { "the tabs", d.m_hTab },
                  { "a check box", d.m_hCheck[0] },
                  { "a button", d.m_hButton[0] } };
    for (const auto &c : drawn)
        EXPECT_FALSE(kit::DrawsKanjiAlike(c.hWnd)) << c.name << ": two kanji drawn as the same box";
}

// The title's table (TitleCases.h), here on the window built in process.
class WindowTitle : public MainWindow, public ::testing::WithParamInterface<kit::TitleCase> {};

TEST_P(WindowTitle, ComesFromIniBelowCurrentDirectory)
{
    const kit::TitleCase &c = GetParam();
    if (c.iniPath)
        m_dir.File(c.iniPath, c.content);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(c.title, kit::TextOf(m_hMain));
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowTitle, ::testing::ValuesIn(kit::TitleCases()),
                         [](const ::testing::TestParamInfo<kit::TitleCase> &i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- layout

enum ParentOf { kMain, kTab, kGeneral, kGamepad, kKeyboard };

struct Placement {
    int id;
    ParentOf parent;
    const wchar_t *cls;
    DWORD style;
    int x, y, width, height;
    std::wstring text;
    HWND *field; // where CHozaDialog keeps it
};

std::vector<Placement> ExpectedControls(CHozaDialog &d, const TextSet &t)
{
    // WS_TABSTOP: each control the keyboard reaches.
    const DWORD push = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    const DWORD check = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    std::vector<Placement> v = {
        { kIdTab, kMain, L"SysTabControl32", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 400, 300, L"",
          &d.m_hTab },
        { kIdStart, kMain, L"Button", push, 280, 300, 120, 40, t.buttons[0], &d.m_hButton[0] },
        { kIdClose, kMain, L"Button", push, 400, 300, 120, 40, t.buttons[1], &d.m_hButton[1] },
        { kIdApply, kMain, L"Button", push, 520, 300, 100, 40, t.buttons[2], &d.m_hButton[2] },
        { kIdResetPad, kGamepad, L"Button", push, 275, 200, 100, 40, t.buttons[3], &d.m_hButton[3] },
        { kIdResetKey, kKeyboard, L"Button", push, 275, 200, 100, 40, t.buttons[4], &d.m_hButton[4] },
        { kIdFirstCheck, kGeneral, L"Button", check, 20, 0, 230, 20, t.checks[0], &d.m_hCheck[0] },
        { kIdFirstCheck + 1, kGeneral, L"Button", check, 20, 30, 220, 20, t.checks[1], &d.m_hCheck[1] },
        { kIdFirstCheck + 2, kGeneral, L"Button", check, 20, 60, 210, 20, t.checks[2], &d.m_hCheck[2] },
        { kIdFirstCheck + 3, kGeneral, L"Button", check, 20, 90, 185, 20, t.checks[3], &d.m_hCheck[3] },
    };

    // Lists and labels, five to a column, 40 pixels apart; a label sits 4
    // pixels lower than its list.
    struct Column {
        ParentOf page;
        int firstK;
        int listX;
        DWORD listStyle;
        int labelX, labelWidth;
        DWORD labelStyle;
    };
    const DWORD padList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_SORT | CBS_DROPDOWNLIST;
    const DWORD keyList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_SORT | CBS_DROPDOWNLIST;
    const DWORD padLabel = WS_CHILD | WS_VISIBLE;
    const DWORD keyLabel = WS_CHILD | WS_VISIBLE | SS_RIGHT;
    const Column columns[] = {
        { kGamepad, 0, 100, padList, 20, 80, padLabel },
        { kGamepad, 5, 300, padList, 220, 80, padLabel },
        { kKeyboard, 10, 100, keyList, 45, 50, keyLabel },
        { kKeyboard, 15, 220, keyList, 165, 50, keyLabel },
        { kKeyboard, 20, 340, keyList, 285, 50, keyLabel },
    };
    for (const Column &c : columns) {
        for (int r = 0; r < 5; ++r) {
            const int k = c.firstK + r;
            v.push_back({ kIdFirstList + k, c.page, L"ComboBox", c.listStyle, c.listX, 40 * r, 40, 300,
                          ListText(t, k), &d.m_hCombo[k] });
            v.push_back({ kIdFirstLabel + k, c.page, L"Static", c.labelStyle, c.labelX, 40 * r + 4,
                          c.labelWidth, 20, LabelText(t, k), &d.m_hLabel[k] });
        }
    }
    return v;
}

// The texts of a hoza.ini: in each language, and texts too long for their
// controls, which cut them where they are; nothing moves.
struct WindowTexts {
    const char *name;
    std::string ini; // hoza.ini's bytes; empty: no file
    TextSet texts;
};

void PrintTo(const WindowTexts &c, std::ostream *os) { *os << c.name; }

std::vector<WindowTexts> WindowTextCases()
{
    const std::string tenThousand(10000, 'w');
    TextSet cut = Japanese();
    cut.buttons[0] = std::wstring(kTextMax, L'w');
    cut.checks[1] = std::wstring(kTextMax, L'ü');
    cut.buttonFormat = L"%d" + std::wstring(kTextMax - 2, L'w');
    return {
        { "Japanese", "", Japanese() },
        { "English", "[Application]\r\nLanguage=en\r\n", English() },
        { "TenThousandCharacters", u8"[Texts]\r\nStart=" + tenThousand + u8"\r\nPlayMusic=" + kit::titles::Repeat(u8"ü", 10000)
                                       + "\r\nButton=%d" + tenThousand + "\r\n",
          cut },
    };
}

class ControlsWith : public MainWindow, public ::testing::WithParamInterface<WindowTexts> {};

TEST_P(ControlsWith, EveryControlWhereItBelongs)
{
    const WindowTexts &c = GetParam();
    if (!c.ini.empty())
        m_dir.File("hoza.ini", c.ini);
    ASSERT_NO_FATAL_FAILURE(Open());
    CHozaDialog &d = *g_pDialog;
    const HWND parents[] = { m_hMain, d.m_hTab, d.m_hPageGeneral, d.m_hPageGamepad, d.m_hPageKeyboard };

    const std::vector<Placement> rows = ExpectedControls(d, c.texts);
    ASSERT_EQ(static_cast<size_t>(kControlCount), rows.size());
    const bool japanese = GetACP() == 932;
    const HFONT font = japanese ? 0 : reinterpret_cast<HFONT>(SendMessageW(d.m_hTab, WM_GETFONT, 0, 0));
    EXPECT_EQ(japanese, font == 0);
    // The tab control, the buttons, check boxes, lists and labels, and the
    // three pages are all there is.
    EXPECT_EQ(kControlCount + 3, kit::CountDescendants(m_hMain));

    for (const Placement &s : rows) {
        SCOPED_TRACE(::testing::Message() << "control id " << s.id);
        HWND h = kit::FindControl(m_hMain, s.id);
        ASSERT_TRUE(h != 0);
        EXPECT_EQ(h, *s.field);
        EXPECT_EQ(parents[s.parent], GetParent(h));
        EXPECT_EQ(0, _wcsicmp(s.cls, kit::ClassOf(h).c_str())) << kit::ClassOf(h).c_str();

        // As created, and as the platform keeps them.
        const kit::Creation *made = CreationOf(h);
        ASSERT_TRUE(made != 0);
        EXPECT_EQ(s.style, made->style);
        EXPECT_EQ(s.x, made->x);
        EXPECT_EQ(s.y, made->y);
        EXPECT_EQ(s.width, made->cx);
        EXPECT_EQ(s.height, made->cy);
        EXPECT_EQ(s.text, made->name);
        // On a Japanese system the platform's default font, which follows
        // the system's DPI; elsewhere, where that has no kanji, one font
        // for all.
        EXPECT_EQ(font, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));

        const bool list = s.cls == std::wstring(L"ComboBox");
        // A list keeps WS_VSCROLL for its drop-down part, not in its own style.
        const DWORD kept = list ? ~static_cast<DWORD>(WS_VSCROLL) : ~0u;
        EXPECT_EQ(s.style & kept, static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & kept);
        RECT r = kit::RectInParent(h);
        EXPECT_EQ(s.x, r.left);
        EXPECT_EQ(s.y, r.top);
        EXPECT_EQ(s.width, r.right - r.left);
        // A closed list is only as high as its selection field and shows the
        // selected item, not its own text.
        if (!list) {
            EXPECT_EQ(s.height, r.bottom - r.top);
            EXPECT_EQ(s.text, kit::TextOf(h));
        }
    }

    // The pages lie where their templates put them, in dialog units: on a
    // Japanese system through their font, elsewhere, where the font
    // differs, in its dialog unit there (6 x 12 pixels).
    const RECT templates[] = { { 4, 20, 4 + 256, 20 + 119 }, { 4, 20, 4 + 253, 20 + 156 }, { 4, 20, 4 + 256, 20 + 157 } };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "page " << i);
        HWND page = PageOf(i);
        ASSERT_TRUE(page != 0);
        EXPECT_EQ(d.m_hTab, GetParent(page));
        RECT want = templates[i];
        if (japanese) {
            MapDialogRect(page, &want);
        } else {
            auto across = [](LONG units) { return (units * 6 + 2) / 4; };
            auto down = [](LONG units) { return (units * 12 + 4) / 8; };
            want = { across(want.left), down(want.top), across(want.left) + across(want.right - want.left),
                     down(want.top) + down(want.bottom - want.top) };
        }
        RECT got = kit::RectInParent(page);
        EXPECT_EQ(want.left, got.left);
        EXPECT_EQ(want.top, got.top);
        EXPECT_EQ(want.right, got.right);
        EXPECT_EQ(want.bottom, got.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ControlsWith, ::testing::ValuesIn(WindowTextCases()),
                         [](const ::testing::TestParamInfo<WindowTexts> &i) { return std::string(i.param.name); });

// [Texts] Button is a format given one number: any other field would read
// past it, so such a value is passed over for the set's own.
class ButtonFormat : public MainWindow, public ::testing::WithParamInterface<std::pair<const char *, const wchar_t *>> {};

TEST_P(ButtonFormat, TakenOnlyWithOneNumberAndNoOtherField)
{
    m_dir.File("hoza.ini", std::string("[Texts]\r\nButton=") + GetParam().first + "\r\n");
    ASSERT_NO_FATAL_FAILURE(Open());
    TextSet t = Japanese();
    t.buttonFormat = GetParam().second;
    for (int k : { 0, 9, 10 }) {
        SCOPED_TRACE(k);
        EXPECT_EQ(LabelText(t, k), kit::TextOf(g_pDialog->m_hLabel[k]));
        const kit::Creation *made = CreationOf(g_pDialog->m_hCombo[k]);
        ASSERT_TRUE(made != 0);
        EXPECT_EQ(ListText(t, k), made->name);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ButtonFormat,
                         ::testing::Values(std::make_pair("Knopf %d:", L"Knopf %d:"), std::make_pair("%d.", L"%d."),
                                           std::make_pair("Knopf %s:", L"Button %d:"),
                                           std::make_pair("Knopf %d %d", L"Button %d:"),
                                           std::make_pair("Knopf %d (100%)", L"Button %d:"),
                                           std::make_pair("Knopf %%d", L"Button %d:"),
                                           std::make_pair("Knopf", L"Button %d:")));

// ---------------------------------------------------------------- tabs

TEST_F(MainWindow, EachTabShowsExactlyOnePage)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    HWND tab = g_pDialog->m_hTab;

    ASSERT_EQ(3, SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < 3; ++i) {
        wchar_t text[64] = { 0 };
        TCITEMW item;
        std::memset(&item, 0, sizeof item);
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(kTabTexts[i], text);
    }
    EXPECT_EQ(0, SendMessageW(tab, TCM_GETCURSEL, 0, 0));
    EXPECT_EQ("100", Visibility());

    RECT client;
    GetClientRect(m_hMain, &client);
    struct Step {
        int select;
        const char *visible;
    };
    // No selection at all counts as "any other index": the Keyboard page.
    const Step steps[] = { { 1, "010" }, { 2, "001" }, { 0, "100" }, { 2, "001" }, { -1, "001" }, { 1, "010" } };
    for (const Step &s : steps) {
        SCOPED_TRACE(::testing::Message() << "select " << s.select);
        SendMessageW(tab, TCM_SETCURSEL, s.select, 0);
        ASSERT_EQ(s.select, SendMessageW(tab, TCM_GETCURSEL, 0, 0));
        ValidateRect(m_hMain, 0);
        NMHDR nm = { tab, kIdTab, static_cast<UINT>(TCN_SELCHANGE) };
        EXPECT_EQ(0, SendMessageA(m_hMain, WM_NOTIFY, kIdTab, reinterpret_cast<LPARAM>(&nm)));
        EXPECT_EQ(s.visible, Visibility());
        RECT upd;
        ASSERT_TRUE(GetUpdateRect(m_hMain, &upd, FALSE));
        EXPECT_TRUE(EqualRect(&upd, &client));
    }

    // Any other notification leaves the page alone, even with the selection
    // moved, but still has the whole client area repainted.
    SendMessageW(tab, TCM_SETCURSEL, 2, 0);
    const UINT others[] = { static_cast<UINT>(TCN_SELCHANGING), static_cast<UINT>(NM_CLICK), 0 };
    for (UINT code : others) {
        SCOPED_TRACE(::testing::Message() << "code " << static_cast<int>(code));
        ValidateRect(m_hMain, 0);
        RECT upd;
        ASSERT_FALSE(GetUpdateRect(m_hMain, &upd, FALSE));
        NMHDR nm = { tab, kIdTab, code };
        EXPECT_EQ(0, SendMessageA(m_hMain, WM_NOTIFY, kIdTab, reinterpret_cast<LPARAM>(&nm)));
        EXPECT_EQ("010", Visibility());
        ASSERT_TRUE(GetUpdateRect(m_hMain, &upd, FALSE));
        EXPECT_TRUE(EqualRect(&upd, &client));
    }
}

// ---------------------------------------------------------------- General page

TEST_F(MainWindow, CheckBoxesFollowTheSwitches)
{
    // Beside 0 and 1 a 2, which a box shows checked.
    const DWORD pattern[] = { 2, 0, 1, 0 };
    DWORD loaded[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        loaded[i] = pattern[i % 4];
        kit::WriteRegDword(kSwitchNames[i], loaded[i]);
    }
    ASSERT_NO_FATAL_FAILURE(Open());
    CHozaDialog &d = *g_pDialog;

    for (int i = 0; i < kSwitchCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i] ? BST_CHECKED : BST_UNCHECKED, SendMessageW(d.m_hCheck[i], BM_GETCHECK, 0, 0));
        EXPECT_EQ(loaded[i], d.m_Settings[i]);
    }
    EXPECT_FALSE(d.m_bModified);

    // A click on the full-screen box turns it over and every loaded 2 into 1.
    const int clicked = 3;
    SendMessageW(d.m_hCheck[clicked], BM_CLICK, 0, 0);
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(i == clicked ? DWORD(loaded[i] == 0) : DWORD(loaded[i] != 0), d.m_Settings[i]) << i;
    EXPECT_TRUE(d.m_bModified);

    // Every command reads every box, whichever control sent it.
    d.m_bModified = FALSE;
    SendMessageW(d.m_hCheck[1], BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(0u, d.m_Settings[1]);
    Command(d.m_hPageGeneral, 0x7777, BN_CLICKED);
    EXPECT_EQ(1u, d.m_Settings[1]);
    EXPECT_TRUE(d.m_bModified);

    // A command that finds every box as stored changes nothing.
    d.m_bModified = FALSE;
    Command(d.m_hPageGeneral, kIdFirstCheck + 2, BN_CLICKED);
    EXPECT_FALSE(d.m_bModified);
}

TEST_F(MainWindow, CheckBoxClickedTwiceKeepsTheValueButStaysModified)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CHozaDialog &d = *g_pDialog;
    const std::vector<DWORD> loaded(d.m_Settings, d.m_Settings + kSwitchCount);

    SendMessageW(d.m_hCheck[0], BM_CLICK, 0, 0);
    EXPECT_NE(loaded[0], d.m_Settings[0]);
    SendMessageW(d.m_hCheck[0], BM_CLICK, 0, 0);
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(loaded[i], d.m_Settings[i]) << i;
    EXPECT_TRUE(d.m_bModified);

    // So Apply still writes them.
    kit::RegWriteSpy writes;
    Command(m_hMain, kIdApply, BN_CLICKED);
    EXPECT_EQ(1 + kSwitchCount, writes.attempts());
    EXPECT_FALSE(d.m_bModified);
}

// ---------------------------------------------------------------- assignment lists

TEST_F(MainWindow, ListsShowTheStoredAssignment)
{
    struct Shown {
        unsigned char value;
        int position; // -1: no selection
    };
    const Shown shown[] = { { 0, 0 },  { 10, 0 },  { 11, 1 },  { 12, 2 },   { 13, 3 },   { 14, 4 },
                            { 15, 5 }, { 16, 6 },  { 17, 7 },  { 18, 8 },   { 1, -1 },   { 9, -1 },
                            { 19, -1 }, { 20, -1 }, { 128, -1 }, { 255, -1 } };
    const int n = sizeof shown / sizeof shown[0];
    unsigned char preset[kAssignCount];
    for (int k = 0; k < kAssignCount; ++k)
        preset[k] = shown[k % n].value;
    PresetAssignment(preset);
    ASSERT_NO_FATAL_FAILURE(Open());
    CHozaDialog &d = *g_pDialog;

    for (int k = 0; k < kAssignCount; ++k) {
        SCOPED_TRACE(::testing::Message() << "list " << k << ", stored " << static_cast<int>(preset[k]));
        HWND list = d.m_hCombo[k];
        ASSERT_EQ(kItemCount, SendMessageW(list, CB_GETCOUNT, 0, 0));
        for (int p = 0; p < kItemCount; ++p)
            EXPECT_EQ(kItems[p], kit::ComboItem(list, p)) << "item " << p;
        const int pos = shown[k % n].position;
        EXPECT_EQ(pos, SendMessageW(list, CB_GETCURSEL, 0, 0));
        // What the closed list displays.
        EXPECT_EQ(pos >= 0 ? std::wstring(kItems[pos]) : std::wstring(), kit::TextOf(list));
    }
    EXPECT_EQ(std::vector<unsigned char>(preset, preset + kAssignCount), Assignment());
    EXPECT_FALSE(d.m_bModified);
}

TEST_F(MainWindow, SelectionStoresItsOwnByteOnly)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CHozaDialog &d = *g_pDialog;
    struct Pick {
        int k;
        int position;
        unsigned char stored;
    };
    // k 14 is the list labelled "Shift:".
    const Pick picks[] = { { 0, 8, 18 }, { 0, 0, 0 }, { 9, 1, 11 }, { 14, 8, 18 },
                           { 14, 4, 14 }, { 10, 0, 0 }, { 24, 2, 12 } };
    for (const Pick &p : picks) {
        SCOPED_TRACE(::testing::Message() << "list " << p.k << " position " << p.position);
        std::vector<unsigned char> want = Assignment();
        want[p.k] = p.stored;
        d.m_bModified = FALSE;
        kit::PickComboItem(d.m_hCombo[p.k], p.position);
        EXPECT_EQ(want, Assignment());
        EXPECT_TRUE(d.m_bModified);
    }

    // Picking what is already stored still marks the settings modified.
    d.m_bModified = FALSE;
    kit::PickComboItem(d.m_hCombo[24], 2);
    EXPECT_EQ(12, d.m_ButtonAssign[24]);
    EXPECT_TRUE(d.m_bModified);
}

TEST_F(MainWindow, CommandsForTheOtherPageChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CHozaDialog &d = *g_pDialog;
    // Every list shows "R" without having told its page, so a page that took
    // a foreign identifier for one of its lists would store an 18 somewhere.
    for (int k = 0; k < kAssignCount; ++k)
        SendMessageW(d.m_hCombo[k], CB_SETCURSEL, 8, 0);
    const std::vector<unsigned char> before = Assignment();

    struct Foreign {
        HWND page;
        int id;
        int code;
    };
    const Foreign cases[] = {
        { d.m_hPageGamepad, kIdFirstList - 1, CBN_SELCHANGE },
        { d.m_hPageGamepad, kIdFirstList + 10, CBN_SELCHANGE },
        { d.m_hPageGamepad, kIdResetKey, BN_CLICKED },
        { d.m_hPageKeyboard, kIdFirstList + 9, CBN_SELCHANGE },
        { d.m_hPageKeyboard, kIdFirstList + 25, CBN_SELCHANGE },
        { d.m_hPageKeyboard, 0xFFFF, CBN_SELCHANGE },
        { d.m_hPageKeyboard, kIdResetPad, BN_CLICKED },
        // A list's own identifier with another notification is no pick.
        { d.m_hPageGamepad, kIdFirstList, CBN_DROPDOWN },
        { d.m_hPageKeyboard, kIdFirstList + 14, CBN_SELENDOK },
    };
    for (const Foreign &c : cases) {
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " code " << c.code);
        Command(c.page, c.id, c.code);
        EXPECT_EQ(before, Assignment());
        EXPECT_FALSE(d.m_bModified);
    }
}

TEST_F(MainWindow, ResetRestoresItsOwnPage)
{
    unsigned char allR[kAssignCount];
    std::memset(allR, 18, sizeof allR);
    PresetAssignment(allR);
    ASSERT_NO_FATAL_FAILURE(Open());
    CHozaDialog &d = *g_pDialog;

    // The defaults as the lists show them.
    const wchar_t *const padShown[kPadCount] = { L"A", L"B", L"C", L"X", L"Y", L"Z", L"L", L"R", L"-", L"-" };
    const wchar_t *const keyShown[kKeyCount] = { L"C", L"C", L"B", L"B", L"A", L"A", L"B", L"C",
                                                 L"-", L"-", L"X", L"Y", L"Z", L"L", L"R" };

    Command(d.m_hPageGamepad, kIdResetPad, BN_CLICKED, d.m_hButton[3]);
    EXPECT_TRUE(d.m_bModified);
    for (int k = 0; k < kAssignCount; ++k) {
        SCOPED_TRACE(k);
        const bool pad = k < kPadCount;
        EXPECT_EQ(pad ? kDefaultAssign[k] : 18, d.m_ButtonAssign[k]);
        EXPECT_EQ(pad ? std::wstring(padShown[k]) : std::wstring(L"R"), kit::TextOf(d.m_hCombo[k]));
    }

    // Nothing differs now, and the flag is set all the same.
    d.m_bModified = FALSE;
    Command(d.m_hPageGamepad, kIdResetPad, BN_CLICKED, d.m_hButton[3]);
    EXPECT_TRUE(d.m_bModified);

    d.m_bModified = FALSE;
    Command(d.m_hPageKeyboard, kIdResetKey, BN_CLICKED, d.m_hButton[4]);
    EXPECT_TRUE(d.m_bModified);
    for (int j = 0; j < kKeyCount; ++j) {
        SCOPED_TRACE(kPadCount + j);
        EXPECT_EQ(kDefaultAssign[kPadCount + j], d.m_ButtonAssign[kPadCount + j]);
        EXPECT_EQ(keyShown[j], kit::TextOf(d.m_hCombo[kPadCount + j]));
    }
    EXPECT_EQ(0, std::memcmp(kDefaultAssign, d.m_ButtonAssign, kAssignCount));
}

// ---------------------------------------------------------------- Apply

TEST_F(MainWindow, ApplySavesOnlyWhatIsModified)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CHozaDialog &d = *g_pDialog;
    kit::RegWriteSpy writes;
    const std::string loaded = kit::SettingsSnapshot();

    EXPECT_EQ(0, Command(m_hMain, kIdApply, BN_CLICKED));
    EXPECT_EQ(0, writes.attempts());
    EXPECT_EQ(loaded, kit::SettingsSnapshot());

    kit::PickComboItem(d.m_hCombo[0], 8);
    ASSERT_TRUE(d.m_bModified);
    Command(m_hMain, kIdApply, BN_CLICKED);
    EXPECT_EQ(1 + kSwitchCount, writes.attempts()); // one save: the assignment and each switch
    EXPECT_FALSE(d.m_bModified);
    std::vector<unsigned char> saved = kit::ReadRegBinary(kValueNames[0]);
    ASSERT_EQ(static_cast<size_t>(kAssignCount), saved.size());
    EXPECT_EQ(18, saved[0]);

    Command(m_hMain, kIdApply, BN_CLICKED);
    EXPECT_EQ(1 + kSwitchCount, writes.attempts());
    EXPECT_FALSE(m_quit);
}

// ---------------------------------------------------------------- closing

TEST_F(MainWindow, ConfirmCloseActsOnEachAnswer)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CHozaDialog &d = *g_pDialog;
    kit::RegWriteSpy writes;

    struct CloseCase {
        const char *name;
        bool modified;
        int answer;
        int result;
        bool saves;
        bool quits;
    };
    const CloseCase cases[] = {
        { "unmodified", false, IDCANCEL, 1, false, true },
        { "Yes", true, IDYES, 1, true, true },
        { "No", true, IDNO, 1, false, true },
        { "Cancel", true, IDCANCEL, 0, false, false },
    };
    unsigned char edit = 11;
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        // An edit that only a save would bring to the registry.
        d.m_ButtonAssign[3] = ++edit;
        d.m_bModified = c.modified;
        const std::string before = kit::SettingsSnapshot();
        writes.Clear();
        m_quit = false;

        kit::BoxAnswerer box(c.modified ? kCloseTitle : 0, c.answer);
        int result = ConfirmClose(g_pDialog);
        box.Finish();
        Drain();

        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.quits, m_quit);
        if (m_quit)
            EXPECT_EQ(0u, m_quitCode);
        EXPECT_EQ(c.modified, box.seen());
        if (c.modified && box.seen()) {
            EXPECT_EQ(kCloseText, box.text());
            EXPECT_EQ(kCloseTitle, box.title());
            EXPECT_TRUE(box.owner() == 0);
            EXPECT_TRUE(box.HasButton(IDYES));
            EXPECT_TRUE(box.HasButton(IDNO));
            EXPECT_TRUE(box.HasButton(IDCANCEL));
            EXPECT_FALSE(box.HasButton(IDOK));
            EXPECT_EQ(LoadIconA(0, IDI_WARNING), box.icon());
            EXPECT_NE(0, box.exStyle() & WS_EX_TOPMOST);
        }
        if (c.saves) {
            EXPECT_EQ(1 + kSwitchCount, writes.attempts());
            EXPECT_EQ(edit, kit::ReadRegBinary(kValueNames[0]).at(3));
            EXPECT_FALSE(d.m_bModified);
        } else {
            EXPECT_EQ(0, writes.attempts());
            EXPECT_EQ(before, kit::SettingsSnapshot());
            EXPECT_EQ(c.modified, d.m_bModified != FALSE);
        }
    }
}

TEST_F(MainWindow, CloseRequestKeepsThePictureUntilConfirmed)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    g_pDialog->m_bModified = TRUE;

    {
        kit::BoxAnswerer box(kCloseTitle, IDCANCEL);
        EXPECT_EQ(0, SendMessageA(m_hMain, WM_CLOSE, 0, 0));
        box.Finish();
        EXPECT_TRUE(box.seen());
    }
    Drain();
    EXPECT_FALSE(m_quit);
    EXPECT_TRUE(IsWindow(m_hMain));
    EXPECT_TRUE(g_hMemDC != 0);
    EXPECT_TRUE(g_hPicture != 0);
    EXPECT_TRUE(g_pDialog->m_bModified);

    // The Close button asks again; the notification code is not looked at.
    {
        kit::BoxAnswerer box(kCloseTitle, IDNO);
        EXPECT_EQ(0, Command(m_hMain, kIdClose, 1));
        box.Finish();
        EXPECT_TRUE(box.seen());
    }
    Drain();
    EXPECT_TRUE(m_quit);
    EXPECT_EQ(0u, m_quitCode);
    EXPECT_TRUE(g_hMemDC == 0);
    EXPECT_TRUE(g_hPicture == 0);
    // The launcher never destroys its window; the process end does.
    EXPECT_TRUE(IsWindow(m_hMain));
}

// ---------------------------------------------------------------- build failures

// In the texts that hoza.ini chose.
struct FailureTexts {
    const char *name;
    const char *ini; // null: no file
    const wchar_t *title, *text;
};

class NoTabControl : public MainWindow, public ::testing::WithParamInterface<FailureTexts> {};

TEST_P(NoTabControl, ReportsTheFailureAndQuits)
{
    const FailureTexts &t = GetParam();
    if (t.ini)
        m_dir.File("hoza.ini", t.ini);
    kit::BoxAnswerer box(t.title, IDOK);
    m_refuseTab = true;
    ASSERT_NO_FATAL_FAILURE(Open(SW_SHOW, kTestAnswersBoxes));
    box.Finish();
    ASSERT_TRUE(box.seen());
    EXPECT_EQ(std::wstring(t.text), box.text());
    EXPECT_EQ(m_hMain, box.owner());
    EXPECT_TRUE(box.HasButton(IDOK));
    EXPECT_FALSE(box.HasButton(IDCANCEL));
    EXPECT_EQ(LoadIconA(0, IDI_ERROR), box.icon());

    EXPECT_TRUE(m_quit);
    EXPECT_EQ(1u, m_quitCode);
    EXPECT_EQ(0, kit::CountDescendants(m_hMain));
    CHozaDialog &d = *g_pDialog;
    EXPECT_TRUE(d.m_hTab == 0 && d.m_hPageGeneral == 0 && d.m_hPageGamepad == 0 && d.m_hPageKeyboard == 0);
}

const FailureTexts s_FailureTexts[] = {
    { "Japanese", 0, kErrorTitle, kBuildFailText },
    { "English", "[Application]\r\nLanguage=en\r\n", L"ERROR", L"The window could not be built." },
    { "Texts", u8"[Texts]\r\nErrorTitle=Erreur\r\nBuildFailed=La fenêtre n'a pas pu être construite.\r\n", L"Erreur",
      L"La fenêtre n'a pas pu être construite." },
};

INSTANTIATE_TEST_SUITE_P(Languages, NoTabControl, ::testing::ValuesIn(s_FailureTexts),
                         [](const ::testing::TestParamInfo<FailureTexts> &i) { return std::string(i.param.name); });

class MissingAssignmentPage : public MainWindow, public ::testing::WithParamInterface<int> {};

TEST_P(MissingAssignmentPage, ReportsTheFailureAndQuits)
{
    const int missing = GetParam(); // 1 Gamepad, 2 Keyboard
    kit::BoxAnswerer box(kErrorTitle, IDOK);
    m_refusePage = missing + 1;
    ASSERT_NO_FATAL_FAILURE(Open(SW_SHOW, kTestAnswersBoxes));
    box.Finish();
    ASSERT_TRUE(box.seen());
    EXPECT_EQ(kBuildFailText, box.text());
    EXPECT_EQ(m_hMain, box.owner());
    EXPECT_TRUE(m_quit);
    EXPECT_EQ(1u, m_quitCode);

    CHozaDialog &d = *g_pDialog;
    EXPECT_TRUE(PageOf(missing) == 0);
    EXPECT_TRUE(PageOf(3 - missing) != 0);
    // The Reset button of the missing page has nowhere to go.
    EXPECT_TRUE(d.m_hButton[2 + missing] == 0);
    EXPECT_TRUE(d.m_hButton[2 + (3 - missing)] != 0);
    // No list or label was made, what came before stays, every page hidden.
    for (int k = 0; k < kAssignCount; ++k) {
        EXPECT_TRUE(d.m_hCombo[k] == 0 && d.m_hLabel[k] == 0) << k;
        EXPECT_TRUE(kit::FindControl(m_hMain, kIdFirstList + k) == 0) << k;
    }
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_TRUE(d.m_hCheck[i] != 0) << i;
    EXPECT_EQ("000", Visibility());
}

INSTANTIATE_TEST_SUITE_P(Pages, MissingAssignmentPage, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(i.param == 1 ? "Gamepad" : "Keyboard");
                         });

TEST_F(MainWindow, NoGeneralPageRunsOnWithoutCheckBoxes)
{
    m_refusePage = 1;
    ASSERT_NO_FATAL_FAILURE(Open()); // fails on any message box
    EXPECT_FALSE(m_quit);

    CHozaDialog &d = *g_pDialog;
    EXPECT_TRUE(d.m_hPageGeneral == 0);
    for (int i = 0; i < kSwitchCount; ++i) {
        EXPECT_TRUE(d.m_hCheck[i] == 0) << i;
        EXPECT_TRUE(kit::FindControl(m_hMain, kIdFirstCheck + i) == 0) << i;
    }
    for (int k = 0; k < kAssignCount; ++k)
        EXPECT_TRUE(d.m_hCombo[k] != 0) << k;
    EXPECT_EQ("000", Visibility());

    // The General tab then shows nothing; the others still work.
    SendMessageW(d.m_hTab, TCM_SETCURSEL, 1, 0);
    NMHDR nm = { d.m_hTab, kIdTab, static_cast<UINT>(TCN_SELCHANGE) };
    SendMessageA(m_hMain, WM_NOTIFY, kIdTab, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ("010", Visibility());
}

// ---------------------------------------------------------------- the picture

// The picture's table (PictureCases.h), here on the window built in process.
class Picture : public MainWindow, public ::testing::WithParamInterface<kit::PictureCase> {};

TEST_P(Picture, PaintedInItsPlaceOrQuitsWithOne)
{
    const kit::PictureCase &c = GetParam();
    if (c.path)
        m_dir.File(c.path, c.bytes);
    ASSERT_NO_FATAL_FAILURE(Open()); // fails on any message box
    if (c.shown == kit::kEndsWithOne) {
        EXPECT_TRUE(m_quit);
        EXPECT_EQ(1u, m_quitCode);
        // Bitmap 133 is not tried instead; the controls are built all the same.
        EXPECT_TRUE(g_hPicture == 0);
        EXPECT_TRUE(g_hMemDC == 0);
        EXPECT_EQ(0, g_bmPicture.bmWidth);
        EXPECT_TRUE(g_pDialog->m_hTab != 0);
        EXPECT_EQ("100", Visibility());
        return;
    }
    EXPECT_FALSE(m_quit);
    EXPECT_EQ(kPictureWidth, g_bmPicture.bmWidth);
    EXPECT_EQ(kPictureHeight, g_bmPicture.bmHeight);
    std::string report;
    EXPECT_TRUE(kit::PaintsThePicture(m_hMain, c, kit::BuiltInPicture(GetModuleHandleA(0)), &report)) << report;
}

INSTANTIATE_TEST_SUITE_P(Files, Picture, ::testing::ValuesIn(kit::PictureCases()),
                         [](const ::testing::TestParamInfo<kit::PictureCase> &i) { return std::string(i.param.name); });

// Both files come from one walk that stops once it has both: the picture
// listed first, the title's file in a later folder, and a folder after
// that which is never listed.
std::vector<std::string> s_listed;

HANDLE WINAPI ListedFindFirst(LPCWSTR pattern, LPWIN32_FIND_DATAW fd)
{
    s_listed.push_back(kit::MultiByte(pattern));
    return FindFirstFileW(pattern, fd);
}

TEST_F(MainWindow, TitleAndPictureFromOneWalk)
{
    const COLORREF colour = RGB(10, 200, 90);
    m_dir.File("a\\hoza.bmp", kit::BitmapFile(8, 8, [&](int, int) { return colour; }));
    m_dir.Dir("m");
    m_dir.File("z\\HOZA.INI", "[Application]\r\nTitle=一度で\r\n");
    m_dir.File("zz\\hoza.ini", "[Application]\r\nTitle=later\r\n");

    s_listed.clear();
    {
        const FindFileApi listed = { ListedFindFirst, FindNextFileW, FindClose, GetShortPathNameW };
        kit::ScopedSeam<FindFileApi> seam(g_FindFileApi, listed);
        ASSERT_NO_FATAL_FAILURE(Open());
    }

    EXPECT_EQ(L"一度で", kit::TextOf(m_hMain));
    EXPECT_FALSE(m_quit);
    RedrawWindow(m_hMain, 0, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    int w = 0, h = 0;
    const std::vector<DWORD> got = kit::ClientPixels(m_hMain, &w, &h);
    ASSERT_GE(h, 300);
    EXPECT_EQ(kit::PixelOfColour(colour), got[150 * w + 500]);
    const std::string root = m_dir.path();
    EXPECT_EQ(std::vector<std::string>({ root + "\\*.*", root + "\\a\\*.*", root + "\\m\\*.*", root + "\\z\\*.*" }),
              s_listed);
}

// ---- The launcher's whole life in this process, from its single-instance
// guard to its teardown (RunLauncher).

HFONT s_fontOfTheLife;

VOID CALLBACK CloseTheLauncher(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hMain = kit::FindTopLevel(GetCurrentProcessId(), kMainClass);
    if (hMain) {
        s_fontOfTheLife = g_hControlFont;
        KillTimer(0, id);
        PostMessageW(hMain, WM_CLOSE, 0, 0);
    }
}

int LiveOnceUntilClosed()
{
    // What an earlier window left of the picture.
    std::memset(&g_bmPicture, 0, sizeof g_bmPicture);
    const UINT_PTR timer = SetTimer(0, 0, 50, CloseTheLauncher);
    kit::BoxAnswerer guard(0, IDNO);
    const int code = RunLauncher(GetModuleHandleA(0), SW_SHOW);
    guard.Finish();
    KillTimer(0, timer);
    EXPECT_FALSE(guard.seen()) << "unexpected box: " << kit::Narrow(guard.text());
    // The launcher leaves its window, and so its class, to the end of the
    // process; here they go as they would go then. The state object is
    // there again only for the window's last messages.
    HWND hMain = kit::FindTopLevel(GetCurrentProcessId(), kMainClass);
    if (hMain) {
        CHozaDialog::GetInstance();
        DestroyWindow(hMain);
        WPARAM quitCode = 0;
        kit::DrainMessages(&quitCode);
    }
    CHozaDialog::ReleaseInstance();
    UnregisterClassA(kMainClass, GetModuleHandleA(0));
    return code;
}

// What the launcher made of GDI objects (the controls' font where the code
// page is not 932, the picture) is given back once it ends.
TEST(Lifetime, TeardownGivesBackTheGdiObjectsItMade)
{
    kit::ScratchHkcu hkcu;
    kit::TempDir dir;
    kit::ScopedCurrentDirectory cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    // The first life also makes what the platform then keeps for the
    // process (the controls' classes and their fonts).
    ASSERT_EQ(0, LiveOnceUntilClosed());
    const long before = kit::GdiObjectCount(GetCurrentProcess());
    ASSERT_GT(before, 0) << "no way to count GDI objects here";
    ASSERT_EQ(0, LiveOnceUntilClosed());
    EXPECT_EQ(before, kit::GdiObjectCount(GetCurrentProcess()));
    // Kept from one life to the next, the font would not show in the count.
    EXPECT_TRUE(g_hControlFont == 0);
    if (s_fontOfTheLife)
        EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(s_fontOfTheLife))) << "the controls' font is not deleted";
}

} // namespace
