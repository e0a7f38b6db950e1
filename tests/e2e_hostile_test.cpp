// The real Hoza.exe given hostile files and faults: game files that cannot
// start, racing launchers, the settings key deleted under it or refused to
// every save, its own bitmap
// missing, and trees with links that lead back up or fan out, or names at
// the limits. Odd hoza.ini and hoza.bmp files are in the title's and the
// picture's tables (TitleCases.h, PictureCases.h), which e2e_shell_test
// runs. Uses the HKCU of the test prefix; every wait is bounded.
#include <gtest/gtest.h>

#include "Contract.h"
#include "Driver.h"
#include "EndToEnd.h"
#include "Scratch.h"
#include "Text.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using namespace contract;

using kit::Lower;
using kit::Wide;

class E2eHostile : public kit::EndToEnd {};

// ---------------------------------------------------------------- game files that cannot run

// Platform-dependent: CreateProcessA on a file holding only a DOS header.
// Wine hands it to winevdm, for the i686 and the x86-64 build alike, as
// 32-bit Windows hands it to its DOS subsystem: it starts, and the launcher
// ends as after any start. 64-bit Windows has no DOS subsystem and refuses
// it; there the launcher would show kCannotStartText and stay. The suites
// run under Wine, so Wine's outcome is the expectation.
const wchar_t *const kDosHeaderBox = 0; // 64-bit Windows: kCannotStartText

struct GameCase {
    const char *name;
    bool directory; // a folder named game.exe rather than a file
    std::string bytes;
    const wchar_t *box; // what the launcher reports; null: it starts the file and ends
};

std::string StandInHead(size_t n) { return kit::ReadFileBytes(kit::StandInExe()).substr(0, n); }

void PrintTo(const GameCase &c, std::ostream *os) { *os << c.name; }

class HostileGame : public E2eHostile, public ::testing::WithParamInterface<GameCase> {};

TEST_P(HostileGame, IsReportedAndTheLauncherStays)
{
    const GameCase &c = GetParam();
    if (c.directory)
        m_dir.Dir("game.exe");
    else
        ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("game.exe"), c.bytes));
    ASSERT_TRUE(Open(m_dir.path()) != 0) << "no window";

    kit::Click(Control(kIdStart));
    if (!c.box) {
        DWORD code = 99;
        bool sawBox = true;
        ASSERT_TRUE(kit::WaitExitWatchingBoxes(m_launcher, &code, &sawBox)) << "the launcher did not end";
        EXPECT_EQ(0u, code);
        EXPECT_FALSE(sawBox);
        return;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectErrorBoxAndStay(c.box));
    CloseUnedited();
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileGame,
    ::testing::Values(GameCase{ "EmptyFile", false, "", kCannotStartText },
                      GameCase{ "DosHeaderOnly", false, "MZ" + std::string(62, '\0'), kDosHeaderBox },
                      GameCase{ "ProgramCutAt1024Bytes", false, StandInHead(1024), kCannotStartText },
                      GameCase{ "FolderNamedGameExe", true, "", kNotFoundText }),
    [](const ::testing::TestParamInfo<GameCase> &i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- faults

// Launchers created suspended and let go together, so that they race for
// the single-instance guard; any still running at the end is ended.
class Racers {
public:
    explicit Racers(const std::string &cwd)
    {
        const std::string exe = kit::LauncherExe();
        for (PROCESS_INFORMATION &pi : m_pi) {
            STARTUPINFOA si = STARTUPINFOA();
            si.cb = sizeof si;
            std::string cmd = "\"" + exe + "\"";
            if (!CreateProcessA(exe.c_str(), &cmd[0], 0, 0, FALSE, CREATE_SUSPENDED, 0, cwd.c_str(), &si, &pi))
                pi = PROCESS_INFORMATION();
        }
        for (PROCESS_INFORMATION &pi : m_pi) {
            if (pi.hThread)
                ResumeThread(pi.hThread);
        }
    }
    ~Racers()
    {
        for (PROCESS_INFORMATION &pi : m_pi) {
            if (!pi.hProcess)
                continue;
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(pi.hProcess, 99);
                WaitForSingleObject(pi.hProcess, kit::kWaitMs);
            }
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
    }
    enum { kCount = 4 };
    PROCESS_INFORMATION m_pi[kCount];
};

TEST_F(E2eHostile, LaunchersStartedTogetherLeaveExactlyOneRunning)
{
    Racers r(m_dir.path());
    for (const PROCESS_INFORMATION &pi : r.m_pi)
        ASSERT_TRUE(pi.hProcess != 0);

    // All but one end with 0, never having shown a window.
    int ended = 0;
    bool extraWindow = false;
    kit::WaitUntil([&] {
        ended = 0;
        for (const PROCESS_INFORMATION &pi : r.m_pi) {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
                ++ended;
        }
        int windows = 0;
        for (const PROCESS_INFORMATION &pi : r.m_pi)
            windows += kit::FindTopLevel(pi.dwProcessId, kMainClass) != 0;
        extraWindow = extraWindow || windows > 1;
        return ended == Racers::kCount - 1;
    });
    ASSERT_EQ(Racers::kCount - 1, ended);
    EXPECT_FALSE(extraWindow) << "two launchers showed a window at once";

    for (const PROCESS_INFORMATION &pi : r.m_pi) {
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
            HWND w = 0;
            ASSERT_TRUE(kit::WaitUntil([&] { return (w = kit::FindTopLevel(pi.dwProcessId, kMainClass)) != 0 && IsWindowVisible(w); }))
                << "the one left shows no window";
            PostMessageW(w, WM_CLOSE, 0, 0);
        }
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, kit::kWaitMs));
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(0u, code);
    }
}

TEST_F(E2eHostile, KeyDeletedWhileRunningIsMadeAgainWithAllFiveOnApply)
{
    ASSERT_TRUE(Open(m_dir.path()) != 0);
    ASSERT_TRUE(kit::RegValueExists("PlaySound"));
    RegDeleteTreeA(HKEY_CURRENT_USER, "SoftWare\\Enterbrain");
    RegDeleteKeyA(HKEY_CURRENT_USER, "SoftWare\\Enterbrain");
    ASSERT_EQ("<no key>", kit::SettingsSnapshot());

    kit::Click(Control(kIdFirstCheck));
    kit::Click(Control(kIdApply));
    DWORD vsync = 0;
    ASSERT_TRUE(kit::WaitUntil([&] { return kit::RegValueExists("LaunchInFullScreen"); })) << "not saved";

    DWORD type = 0;
    EXPECT_EQ(std::vector<unsigned char>(kDefaultAssign, kDefaultAssign + kAssignCount),
              kit::ReadRegBinary(kButtonAssign, &type));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    ASSERT_TRUE(kit::ReadRegDword("WaitForVsync", &vsync));
    EXPECT_EQ(1u, vsync);
    const char *const rest[] = { "PlayMusic", "PlaySound", "LaunchInFullScreen" };
    const DWORD restWant[] = { 1, 1, 0 };
    for (int i = 0; i < 3; ++i) {
        DWORD v = 99;
        EXPECT_TRUE(kit::ReadRegDword(rest[i], &v)) << rest[i];
        EXPECT_EQ(restWant[i], v) << rest[i];
    }
    CloseUnedited();
}

// The settings key's parent made volatile under the running launcher: no
// non-volatile key can be made below it, so every save fails as on a
// registry that a policy locks. Removed with the test.
class SavesRefused {
public:
    SavesRefused()
    {
        Remove();
        HKEY h;
        m_ok = RegCreateKeyExA(HKEY_CURRENT_USER, kParent, 0, 0, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, 0, &h, 0)
            == ERROR_SUCCESS;
        if (m_ok)
            RegCloseKey(h);
    }
    ~SavesRefused() { Remove(); }
    bool ok() const { return m_ok; }
    static void Remove()
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kParent);
        RegDeleteKeyA(HKEY_CURRENT_USER, kParent);
    }

private:
    static const char *const kParent;
    bool m_ok;
};
const char *const SavesRefused::kParent = "SoftWare\\Enterbrain";

TEST_F(E2eHostile, SaveTheRegistryRefusesSaysSoAndNeitherStartNorCloseGoesOn)
{
    const std::string game = m_dir.Dir("Game");
    ASSERT_TRUE(CopyFileA(kit::StandInExe().c_str(), (game + "\\game.exe").c_str(), FALSE));
    ASSERT_TRUE(Open(m_dir.path()) != 0);
    SavesRefused refused;
    ASSERT_TRUE(refused.ok());
    kit::Click(Control(kIdFirstCheck));

    const struct {
        const char *name;
        UINT msg;
        WPARAM wParam;
        const wchar_t *title; // the question first; null: none
    } ways[] = {
        { "Apply", WM_COMMAND, MAKEWPARAM(kIdApply, BN_CLICKED), 0 },
        { "Start, Yes", WM_COMMAND, MAKEWPARAM(kIdStart, BN_CLICKED), kStartTitle },
        { "Close, Yes", WM_CLOSE, 0, kCloseTitle },
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.name);
        PostMessageW(m_hWnd, w.msg, w.wParam, 0);
        if (w.title) {
            HWND question = kit::WaitForMessageBox(m_launcher.pid(), w.title);
            ASSERT_TRUE(question != 0) << "no question";
            ASSERT_NO_FATAL_FAILURE(kit::AnswerMessageBox(question, IDYES));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectErrorBoxAndStay(kSaveFailedText));
        EXPECT_EQ("<no key>", kit::SettingsSnapshot());
    }
    EXPECT_FALSE(kit::FileExists(kit::GameRecordPath(game))) << "the game started";

    // The registry willing again: Yes to closing saves the edit, and ends.
    SavesRefused::Remove();
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    HWND question = WaitForBox(kCloseTitle, kCloseText);
    ASSERT_TRUE(question != 0) << "the edit no longer counts as unsaved";
    kit::PressButton(question, IDYES);
    ExpectExit(0);
    DWORD vsync = 0;
    EXPECT_TRUE(kit::ReadRegDword("WaitForVsync", &vsync));
    EXPECT_EQ(1u, vsync);
    EXPECT_TRUE(kit::RegValueExists("LaunchInFullScreen"));
}

// Renames a resource of a program image: the loader then finds nothing
// under the old id, while everything else in the image stays valid.
// (Wine's UpdateResource with no data does not delete a resource.)
bool RenameResource(std::string &image, unsigned type, unsigned id, unsigned newId)
{
    auto u16 = [&](size_t at) -> unsigned { return at + 2 <= image.size() ? (unsigned char)image[at] | ((unsigned char)image[at + 1] << 8) : 0; };
    auto u32 = [&](size_t at) -> unsigned { return at + 4 <= image.size() ? u16(at) | (u16(at + 2) << 16) : 0; };
    if (image.size() < 0x40 || image.compare(0, 2, "MZ") != 0)
        return false;
    const size_t nt = u32(0x3C);
    if (image.compare(nt, 4, std::string("PE\0\0", 4)) != 0)
        return false;
    const size_t opt = nt + 24;
    const unsigned sections = u16(nt + 6);
    const size_t dirs = opt + (u16(opt) == 0x20B ? 112 : 96);
    const unsigned rsrc = u32(dirs + 2 * 8);
    size_t base = 0;
    for (size_t s = opt + u16(nt + 20), i = 0; i < sections; ++i, s += 40) {
        const unsigned va = u32(s + 12), size = u32(s + 8) > u32(s + 16) ? u32(s + 8) : u32(s + 16);
        if (rsrc >= va && rsrc < va + size)
            base = u32(s + 20) + (rsrc - va);
    }
    if (!base)
        return false;
    // The entry with this id in a resource directory, or 0.
    auto entry = [&](size_t dir, unsigned wanted) -> size_t {
        const unsigned named = u16(dir + 12), ids = u16(dir + 14);
        for (unsigned i = 0; i < named + ids; ++i) {
            const size_t e = dir + 16 + 8 * i;
            if (u32(e) == wanted)
                return e;
        }
        return 0;
    };
    const size_t typeEntry = entry(base, type);
    if (!typeEntry || !(u32(typeEntry + 4) & 0x80000000u))
        return false;
    const size_t idEntry = entry(base + (u32(typeEntry + 4) & 0x7FFFFFFFu), id);
    if (!idEntry)
        return false;
    image.replace(idEntry, 4, kit::Le32(newId));
    return true;
}

TEST_F(E2eHostile, BuiltInBitmapMissingEndsWithOneAndNoBox)
{
    std::string image = kit::ReadFileBytes(kit::LauncherExe());
    ASSERT_TRUE(RenameResource(image, 2 /* RT_BITMAP */, kBuiltInPicture, 999));
    const std::string exe = m_dir.Make("bin\\Hoza.exe");
    ASSERT_TRUE(kit::WriteFileBytes(exe, image));
    HMODULE m = LoadLibraryExA(exe.c_str(), 0, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(m != 0);
    EXPECT_TRUE(FindResourceA(m, MAKEINTRESOURCEA(kBuiltInPicture), MAKEINTRESOURCEA(2)) == 0);
    EXPECT_TRUE(FindResourceA(m, MAKEINTRESOURCEA(kPageGeneral), MAKEINTRESOURCEA(5)) != 0)
        << "the rest of the image broke";
    FreeLibrary(m);

    ASSERT_TRUE(m_launcher.Start(exe, m_dir.path()));
    DWORD code = 99;
    bool sawBox = true;
    ASSERT_TRUE(kit::WaitExitWatchingBoxes(m_launcher, &code, &sawBox)) << "the launcher did not end";
    EXPECT_EQ(1u, code);
    EXPECT_FALSE(sawBox);
}

// ---------------------------------------------------------------- trees

TEST_F(E2eHostile, LinksBackUpTheTreeDoNotHoldUpStartOrStartGame)
{
    // a/up and a/up2 lead back to the top, a/nowhere leads nowhere; only
    // b holds the game. Made on the Unix side: Wine cannot make links.
    const std::string root = std::string(HOZA_HOSTILE_TREES) + "\\links";
    ASSERT_TRUE(kit::IsLink(root + "\\a\\up"))
        << "the tree fixture did not run";
    const std::string game = root + "\\b\\game.exe";
    ASSERT_TRUE(CopyFileA(kit::StandInExe().c_str(), game.c_str(), FALSE));
    DeleteFileA(kit::GameRecordPath(root + "\\b").c_str());

    ASSERT_TRUE(Open(root) != 0) << "no window: the search for hoza.ini or hoza.bmp did not end";
    EXPECT_EQ(kDefaultTitle, kit::TextOf(m_hWnd));
    kit::Click(Control(kIdStart));
    kit::GameRecord record = kit::WaitForGameRecord(root + "\\b");
    ExpectExit(0);
    EXPECT_EQ(root, record["cwd"]);
    DeleteFileA(game.c_str());
    DeleteFileA(kit::GameRecordPath(root + "\\b").c_str());
}


TEST_F(E2eHostile, LinksThatFanOutOrLeadToFilesHoldUpNeitherStartNorStartGame)
{
    // Made by tests/link_trees.sh: links that fan out level after level
    // (an unbounded walk would take 2^23 paths), fans that also lead back
    // up, a folder reached through a link before its real path, and a link
    // to the game's file. The stand-in is copied over the empty game file.
    const std::string trees = std::string(HOZA_HOSTILE_TREES) + "\\link-trees";
    ASSERT_TRUE(kit::IsLink(trees + "\\fans\\d00\\a"))
        << "the tree fixture did not run";
    std::string chain = "d00";
    for (int i = 1; i <= 23; ++i)
        chain += "\\a";
    const struct {
        const char *tree;
        const char *game;    // where the program really is
        std::string started; // the first game.exe in search order
    } cases[] = {
        { "fans", "d23\\game.exe", chain + "\\game.exe" },
        { "fans-up", "zz\\game.exe", "zz\\game.exe" },
        { "later", "z\\sub\\game.exe", "a\\lz\\sub\\game.exe" },
        { "filelink", "store\\Game.bin", "a\\game.exe" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tree);
        const std::string root = trees + "\\" + c.tree;
        const std::string game = root + "\\" + c.game;
        const std::string started = root + "\\" + c.started;
        const std::string folder = started.substr(0, started.find_last_of('\\'));
        const std::string record = kit::GameRecordPath(folder);
        ASSERT_TRUE(CopyFileA(kit::StandInExe().c_str(), game.c_str(), FALSE));
        DeleteFileA(record.c_str());

        kit::HozaProcess l;
        HWND w = l.Open(root);
        ASSERT_TRUE(w != 0) << "no window: the search for hoza.ini or hoza.bmp did not end";
        EXPECT_EQ(kDefaultTitle, kit::TextOf(w));
        kit::Click(kit::FindControl(w, kIdStart));
        kit::GameRecord text = kit::WaitForGameRecord(folder);
        ASSERT_NO_FATAL_FAILURE(kit::ExpectExit(l, 0)) << "after Start game";
        EXPECT_EQ(Lower(started), Lower(text["path"]));
        EXPECT_EQ(root, text["cwd"]);
        DeleteFileA(record.c_str());
        kit::WriteFileBytes(game, "");
    }
}

TEST_F(E2eHostile, GameBehindOverlongAndUnnamableFoldersStartsFromDoubleByteOnes)
{
    // Listed first: a folder of 255 characters, passed over with the
    // game.exe in it that cannot run, and one that code page 932 cannot
    // name, searched through its short name, whose gâme.exe (game.exe by
    // a best fit) cannot run either and is not taken.
    const std::wstring root = Wide(m_dir.path());
    const std::wstring overlong = root + L"\\" + std::wstring(255, L'a');
    ASSERT_TRUE(kit::MakeDirW(overlong));
    ASSERT_TRUE(kit::MakeFileW(overlong + L"\\game.exe"));
    const std::wstring unnamable = root + L"\\b한국어", bestFit = unnamable + L"\\gâme.exe"; // not in a macro: its text is narrow
    ASSERT_TRUE(kit::MakeDirW(unnamable));
    ASSERT_TRUE(kit::MakeFileW(bestFit));
    // The game, in folders whose names end in the bytes of '\\' and 'C'.
    const std::wstring folder = root + L"\\ソフト表\\アイ";
    ASSERT_TRUE(kit::MakeDirW(root + L"\\ソフト表"));
    ASSERT_TRUE(kit::MakeDirW(folder));
    ASSERT_TRUE(CopyFileW(Wide(kit::StandInExe()).c_str(), (folder + L"\\Game.exe").c_str(), FALSE));

    ASSERT_TRUE(Open(m_dir.path()) != 0);
    kit::Click(Control(kIdStart));
    const std::string gameFolder = m_dir.path() + "\\ソフト表\\アイ";
    kit::GameRecord record = kit::WaitForGameRecord(gameFolder);
    DeleteFileA(kit::GameRecordPath(gameFolder).c_str());
    DeleteFileW((folder + L"\\Game.exe").c_str());
    ASSERT_FALSE(record.empty()) << "the game did not start";
    const std::wstring path = Wide(record["path"]);
    EXPECT_EQ(CSTR_EQUAL, CompareStringOrdinal(path.c_str(), -1, (folder + L"\\game.exe").c_str(), -1, TRUE))
        << "started " << record["path"];
    EXPECT_EQ(m_dir.path(), record["cwd"]);
    ExpectExit(0);
}

} // namespace
