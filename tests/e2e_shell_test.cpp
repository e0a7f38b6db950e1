// The real Hoza.exe, started in a made folder and watched from outside:
// single instance, title, window shape, picture, start-up failures and a
// close without edits. Uses the HKCU of the test prefix.
#include <gtest/gtest.h>

#include "Contract.h"
#include "Driver.h"
#include "EndToEnd.h"
#include "Scratch.h"
#include "Text.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using namespace contract;

std::wstring FromCp932(const std::string &bytes) { return kit::Wide(bytes, 932); }

std::vector<HWND> VisibleTopLevels(DWORD pid)
{
    std::vector<HWND> visible;
    for (HWND hWnd : kit::TopLevelWindows(pid)) {
        if (IsWindowVisible(hWnd))
            visible.push_back(hWnd);
    }
    return visible;
}

typedef kit::EndToEnd E2eShell;

TEST_F(E2eShell, SecondLauncherEndsAtOnceAndLeavesTheFirstAsItWas)
{
    kit::HozaProcess first;
    HWND hWnd = first.Open(m_dir.path());
    ASSERT_TRUE(hWnd != 0);
    RECT before;
    GetWindowRect(hWnd, &before);
    std::wstring title = kit::TextOf(hWnd);

    kit::HozaProcess second;
    ASSERT_TRUE(second.Start(kit::LauncherExe(), m_dir.path()));
    bool sawWindow = false;
    kit::WaitUntil([&] {
        if (!VisibleTopLevels(second.pid()).empty())
            sawWindow = true;
        return !second.Running();
    });
    ASSERT_NO_FATAL_FAILURE(kit::ExpectExit(second, 0, 0)) << "the second launcher is still running";
    EXPECT_FALSE(sawWindow) << "the second launcher showed a window";

    EXPECT_TRUE(first.Running());
    EXPECT_EQ(hWnd, kit::FindTopLevel(first.pid(), kMainClass));
    EXPECT_TRUE(IsWindowVisible(hWnd));
    RECT after;
    GetWindowRect(hWnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(title, kit::TextOf(hWnd));
    kit::CloseUnedited(first, hWnd);
}

TEST_F(E2eShell, TitleComesFromHozaIniFoundBelowTheFolder)
{
    // A Title longer than the launcher reads: its first 257 bytes are shown.
    std::string longTitle = "長い題名";
    while (longTitle.size() < 300)
        longTitle += static_cast<char>('a' + longTitle.size() % 26);

    std::string utf8Forest;
    for (int i = 0; i < 100; ++i)
        utf8Forest += u8"森";

    struct Case {
        const char *what;
        const char *iniPath; // below the folder; none when null
        std::string ini;
        std::wstring expected;
    };
    const std::wstring byDefault = kDefaultTitle;
    const Case cases[] = {
        { "no hoza.ini", 0, "", byDefault },
        { "hoza.ini three folders down", "a\\b\\c\\hoza.ini", "[Application]\r\nTitle=森の物語\r\n", L"森の物語" },
        { "file listed as HOZA.INI", "HOZA.INI", "[Application]\r\nTitle=大文字の名前\r\n", L"大文字の名前" },
        { "no Application section", "hoza.ini", "[Other]\r\nTitle=別の題名\r\n", byDefault },
        { "no Title key", "hoza.ini", "[Application]\r\nName=名前\r\n", byDefault },
        { "empty Title", "hoza.ini", "[Application]\r\nTitle=\r\n", L"" },
        { "300-byte Title", "hoza.ini", "[Application]\r\nTitle=" + longTitle + "\r\n", FromCp932(longTitle.substr(0, 257)) },
        { "half-width katakana", "hoza.ini", "[Application]\r\nTitle=ﾃｽﾄ\r\n", L"ﾃｽﾄ" },
        { "UTF-8 as Notepad saves it", "hoza.ini", u8"[Application]\r\nTitle=魔法の森の物語 - 起動メニュー\r\n",
          L"魔法の森の物語 - 起動メニュー" },
        // 301 bytes of UTF-8, 201 shown: the limit is in the title's bytes.
        { "long UTF-8 Title", "hoza.ini", u8"[Application]\r\nTitle=x" + utf8Forest + "\r\n", L"x" + std::wstring(100, L'森') },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        kit::TempDir dir;
        if (c.iniPath)
            ASSERT_TRUE(kit::WriteFileBytes(dir.Make(c.iniPath), c.ini));
        kit::HozaProcess l;
        HWND hWnd = l.Open(dir.path());
        ASSERT_TRUE(hWnd != 0);
        EXPECT_EQ(c.expected, kit::TextOf(hWnd));
        kit::CloseUnedited(l, hWnd);
    }
}

TEST_F(E2eShell, WindowIsAFixedSizeCaptionWindowWithoutMenuBar)
{
    kit::HozaProcess l;
    HWND hWnd = l.Open(m_dir.path());
    ASSERT_TRUE(hWnd != 0);

    // Found by its class "HozaDialog"; nothing else of the launcher shows.
    EXPECT_EQ(std::vector<HWND>(1, hWnd), VisibleTopLevels(l.pid()));

    LONG style = kit::StyleOf(hWnd);
    EXPECT_EQ(static_cast<LONG>(WS_CAPTION), style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    RECT r;
    GetWindowRect(hWnd, &r);
    EXPECT_EQ(kMainWidth, r.right - r.left);
    EXPECT_EQ(kMainHeight, r.bottom - r.top);
    EXPECT_TRUE(GetMenu(hWnd) == 0);
    kit::CloseUnedited(l, hWnd);
}

TEST_F(E2eShell, BuiltInPictureIsPaintedWithoutHozaBmp)
{
    HMODULE exe = LoadLibraryExA(kit::LauncherExe().c_str(), 0, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(exe != 0);
    HBITMAP picture = static_cast<HBITMAP>(
        LoadImageA(exe, MAKEINTRESOURCEA(kBuiltInPicture), IMAGE_BITMAP, kPictureWidth, kPictureHeight, LR_DEFAULTCOLOR));
    ASSERT_TRUE(picture != 0);
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, picture);

    std::vector<POINT> points = kit::Grid({ 1, 40, 90, 130, 170, 220 }, { 1, 60, 120, 180, 240, 299 });
    auto expected = [&](LONG x, LONG y) { return GetPixel(mem, x, y); };
    // Sample points that all look alike could not tell the picture from a blank.
    bool varied = false;
    for (const POINT &p : points)
        varied = varied || expected(p.x, p.y) != expected(points[0].x, points[0].y);
    EXPECT_TRUE(varied) << "bitmap 133 is uniform at the sample points";

    kit::HozaProcess l;
    HWND hWnd = l.Open(m_dir.path());
    if (hWnd) {
        std::string report;
        EXPECT_TRUE(kit::PictureMatches(hWnd, points, expected, &report)) << report;
        kit::CloseUnedited(l, hWnd);
    } else {
        ADD_FAILURE() << "no window";
    }

    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
    FreeLibrary(exe);
}

TEST_F(E2eShell, HozaBmpIsStretchedToThePicture)
{
    const COLORREF quad[4] = { RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 0) };
    // 640 x 480, a colour in each quadrant.
    const std::string bmp = kit::BitmapFile(640, 480, [&](int x, int y) { return quad[(y < 240 ? 0 : 2) + (x < 320 ? 0 : 1)]; });
    ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("data\\hoza.bmp"), bmp));

    kit::HozaProcess l;
    HWND hWnd = l.Open(m_dir.path());
    ASSERT_TRUE(hWnd != 0);
    // Away from the quadrant borders at (112, 150) of the stretched picture.
    std::vector<POINT> points = kit::Grid({ 10, 100, 124, 214 }, { 10, 138, 162, 290 });
    auto expected = [&](LONG x, LONG y) { return quad[(y < kPictureHeight / 2 ? 0 : 2) + (x < kPictureWidth / 2 ? 0 : 1)]; };
    std::string report;
    EXPECT_TRUE(kit::PictureMatches(hWnd, points, expected, &report)) << report;
    kit::CloseUnedited(l, hWnd);
}

TEST_F(E2eShell, HozaBmpThatIsNoBitmapEndsWithOneWithoutMessage)
{
    ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("hoza.bmp"), "this is not a picture\r\n"));
    kit::HozaProcess l;
    ASSERT_TRUE(l.Start(kit::LauncherExe(), m_dir.path()));
    DWORD code = 99;
    bool sawBox = true;
    ASSERT_TRUE(kit::WaitExitWatchingBoxes(l, &code, &sawBox)) << "the launcher did not end";
    EXPECT_EQ(1u, code);
    EXPECT_FALSE(sawBox);
}

// A volatile key cannot hold the non-volatile settings key below it.
class VolatileSettingsParent {
public:
    VolatileSettingsParent() : m_ok(false)
    {
        Remove();
        HKEY h;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kParent, 0, 0, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, 0, &h, 0) == ERROR_SUCCESS) {
            RegCloseKey(h);
            m_ok = true;
        }
    }
    ~VolatileSettingsParent() { Remove(); }
    bool ok() const { return m_ok; }

private:
    static void Remove()
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kParent);
        RegDeleteKeyA(HKEY_CURRENT_USER, kParent);
    }
    static const char kParent[];
    bool m_ok;
};
const char VolatileSettingsParent::kParent[] = "SoftWare\\Enterbrain";

TEST_F(E2eShell, SettingsThatCannotBeLoadedEndWithOneAndNoWindow)
{
    VolatileSettingsParent parent;
    ASSERT_TRUE(parent.ok());
    DWORD code = 99;
    bool sawWindow = true;
    ASSERT_TRUE(kit::RunToExit(m_dir.path(), &code, &sawWindow)) << "the launcher did not end";
    EXPECT_EQ(1u, code);
    EXPECT_FALSE(sawWindow);
    EXPECT_EQ("<no key>", kit::SettingsSnapshot());
}

TEST_F(E2eShell, CloseWithoutEditsAsksNothingAndWritesNothing)
{
    kit::HozaProcess l;
    HWND hWnd = l.Open(m_dir.path());
    ASSERT_TRUE(hWnd != 0);
    // Changed behind the launcher's back: a save of what it holds would show.
    kit::WriteRegDword("WaitForVsync", 1);
    const unsigned char other[25] = { 18, 17, 16 };
    kit::WriteRegRaw(kButtonAssign, REG_BINARY, other, sizeof other);
    std::string before = kit::SettingsSnapshot();

    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(kit::NoMessageBox(l.pid(), 1000));
    ASSERT_NO_FATAL_FAILURE(kit::ExpectExit(l, 0));
    EXPECT_EQ(before, kit::SettingsSnapshot());
}

} // namespace
