// The real Hoza.exe, started in a made folder and watched from outside:
// single instance, title, window shape, picture, start-up failures and a
// close without edits. Uses the HKCU of the test prefix.
#include <gtest/gtest.h>

#include "Contract.h"
#include "Driver.h"
#include "EndToEnd.h"
#include "PictureCases.h"
#include "Scratch.h"
#include "TitleCases.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using namespace contract;

// Keeps the windows of pid that are visible now, so a window that is made but never shown does not
// count as one the launcher showed.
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
    // The first window's rectangle and title are taken before the second launch, so any move,
    // resize or retitle it causes shows at the end.
    RECT before;
    GetWindowRect(hWnd, &before);
    std::wstring title = kit::TextOf(hWnd);

    kit::HozaProcess second;
    ASSERT_TRUE(second.Start(kit::LauncherExe(), m_dir.path()));
    bool sawWindow = false;
    // Polled at each wait step: a window seen at any poll counts, even one closed before the
    // process ends; the wait ends once the second process has stopped.
    kit::WaitUntil([&] {
        if (!VisibleTopLevels(second.pid()).empty())
            sawWindow = true;
        return !second.Running();
    });
    ASSERT_NO_FATAL_FAILURE(kit::ExpectExit(second, 0, 0)) << "the second launcher is still running";
    EXPECT_FALSE(sawWindow) << "the second launcher showed a window";

    EXPECT_TRUE(first.Running());
    // The same handle, found again by the main class, shows that the first window was not
    // destroyed and made anew.
    EXPECT_EQ(hWnd, kit::FindTopLevel(first.pid(), kMainClass));
    EXPECT_TRUE(IsWindowVisible(hWnd));
    RECT after;
    GetWindowRect(hWnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(title, kit::TextOf(hWnd));
    kit::CloseUnedited(first, hWnd);
}

// The title's table (TitleCases.h), here on the real Hoza.exe.
class E2eTitle : public kit::EndToEnd, public ::testing::WithParamInterface<kit::TitleCase> {};

TEST_P(E2eTitle, ComesFromHozaIniFoundBelowTheFolder)
{
    const kit::TitleCase &c = GetParam();
    // A case with no iniPath writes no file, so the title comes from having no hoza.ini at all.
    if (c.iniPath)
        ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make(c.iniPath), c.content));
    ASSERT_TRUE(Open(m_dir.path()) != 0) << "no window";
    EXPECT_EQ(c.title, kit::TextOf(m_hWnd));
    CloseUnedited();
}

INSTANTIATE_TEST_SUITE_P(Files, E2eTitle, ::testing::ValuesIn(kit::TitleCases()),
                         [](const ::testing::TestParamInfo<kit::TitleCase> &i) { return std::string(i.param.name); });

TEST_F(E2eShell, WindowIsAFixedSizeCaptionWindowWithoutMenuBar)
{
    kit::HozaProcess l;
    HWND hWnd = l.Open(m_dir.path());
    ASSERT_TRUE(hWnd != 0);

    // Found by its class "HozaDialog"; nothing else of the launcher shows.
    EXPECT_EQ(std::vector<HWND>(1, hWnd), VisibleTopLevels(l.pid()));

    LONG style = kit::StyleOf(hWnd);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; masking and comparing with the whole
    // value needs both, where a plain truth test would pass on either alone.
    EXPECT_EQ(static_cast<LONG>(WS_CAPTION), style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    RECT r;
    GetWindowRect(hWnd, &r);
    // GetWindowRect gives the outer size, frame and caption included, so kMainWidth and
    // kMainHeight are whole-window sizes.
    EXPECT_EQ(kMainWidth, r.right - r.left);
    EXPECT_EQ(kMainHeight, r.bottom - r.top);
    EXPECT_TRUE(GetMenu(hWnd) == 0);
    kit::CloseUnedited(l, hWnd);
}

// The picture's table (PictureCases.h), here on the real Hoza.exe.
class E2ePicture : public kit::EndToEnd, public ::testing::WithParamInterface<kit::PictureCase> {};

TEST_P(E2ePicture, PaintedInItsPlaceOrEndsWithOneAndNoBox)
{
    const kit::PictureCase &c = GetParam();
    if (c.path)
        ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make(c.path), c.bytes));
    ASSERT_TRUE(m_launcher.Start(kit::LauncherExe(), m_dir.path()));
    if (c.shown == kit::kEndsWithOne) {
        // Set to values the helper must overwrite: code 99 and sawBox true cannot pass the checks
        // below unless the helper reports the real exit.
        DWORD code = 99;
        bool sawBox = true;
        ASSERT_TRUE(kit::WaitExitWatchingBoxes(m_launcher, &code, &sawBox)) << "the launcher did not end";
        EXPECT_EQ(1u, code) << "0xC0000005 and the like: a crash";
        EXPECT_FALSE(sawBox);
        return;
    }
    m_hWnd = m_launcher.WaitForWindow();
    ASSERT_TRUE(m_hWnd != 0) << "no window";

    std::vector<DWORD> builtIn;
    if (c.shown == kit::kBuiltIn) {
        // The launcher's own image is mapped as data only, without running it, to read the
        // built-in picture; it is freed once the pixels are copied out.
        HMODULE exe = LoadLibraryExA(kit::LauncherExe().c_str(), 0,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_TRUE(exe != 0);
        builtIn = kit::BuiltInPicture(exe);
        FreeLibrary(exe);
    }
    std::string report;
    EXPECT_TRUE(kit::PaintsThePicture(m_hWnd, c, builtIn, &report)) << report;
    EXPECT_TRUE(m_launcher.Running());
    CloseUnedited();
}

INSTANTIATE_TEST_SUITE_P(Files, E2ePicture, ::testing::ValuesIn(kit::PictureCases()),
                         [](const ::testing::TestParamInfo<kit::PictureCase> &i) { return std::string(i.param.name); });

// A volatile key cannot hold the non-volatile settings key below it.
class VolatileSettingsParent {
public:
    VolatileSettingsParent() : m_ok(false)
    {
        // Clears a key left by an earlier run first: the volatile option applies only when the key
        // is created, so an existing non-volatile key would stay non-volatile.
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
    // Set true so that only a helper that really watched for windows can make the check below
    // pass.
    bool sawWindow = true;
    ASSERT_TRUE(kit::RunToExit(m_dir.path(), &code, &sawWindow)) << "the launcher did not end";
    EXPECT_EQ(1u, code);
    EXPECT_FALSE(sawWindow);
    // The snapshot shows that the failed start created no settings key.
    EXPECT_EQ("<no key>", kit::SettingsSnapshot());
}

TEST_F(E2eShell, CloseWithoutEditsAsksNothingAndWritesNothing)
{
    kit::HozaProcess l;
    HWND hWnd = l.Open(m_dir.path());
    ASSERT_TRUE(hWnd != 0);
    // Changed behind the launcher's back: a save of what it holds would show.
    kit::WriteRegDword("WaitForVsync", 1);
    // Only the first three bytes are given; the other 22 are zero.
    const unsigned char other[25] = { 18, 17, 16 };
    kit::WriteRegRaw(kButtonAssign, REG_BINARY, other, sizeof other);
    std::string before = kit::SettingsSnapshot();

    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    // No dialog may appear, since nothing was edited in the window itself.
    EXPECT_TRUE(kit::NoMessageBox(l.pid(), 1000));
    ASSERT_NO_FATAL_FAILURE(kit::ExpectExit(l, 0));
    // An unchanged snapshot shows that the close did not save its own copy over the values written
    // from outside.
    EXPECT_EQ(before, kit::SettingsSnapshot());
}

} // namespace
