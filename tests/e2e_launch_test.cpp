// Start game on the real Hoza.exe: which game.exe it finds, how it starts
// it, the save question and the failure boxes. The stand-in player records
// how it was started in game-record.txt beside itself. Uses the HKCU of the
// test prefix.
#include <gtest/gtest.h>

#include "Contract.h"
#include "Driver.h"
#include "EndToEnd.h"
#include "PictureCases.h"
#include "Scratch.h"
#include "Text.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace contract;

enum {
    kCheckFullScreen = kIdFirstCheck + 3, kPadButton1 = kIdFirstList, kPadButton2 = kIdFirstList + 1,
    kPositionR = 8
};

std::string Hex(const unsigned char *bytes, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

using kit::Lower;

std::string FolderOf(const std::string &path) { return path.substr(0, path.find_last_of('\\')); }

// The stand-in player as relativePath below the folder.
bool PlaceGame(const kit::TempDir &dir, const std::string &relativePath)
{
    return CopyFileA(kit::StandInExe().c_str(), dir.Make(relativePath).c_str(), FALSE) != 0;
}

// A command line that names the program and nothing else, quoted or not.
bool CommandLineIsJust(const std::string &cmdline, const std::string &program)
{
    std::string s = cmdline;
    while (!s.empty() && s[s.size() - 1] == ' ')
        s.resize(s.size() - 1);
    if (s.size() >= 2 && s[0] == '"' && s[s.size() - 1] == '"')
        s = s.substr(1, s.size() - 2);
    return Lower(s) == Lower(program);
}

// When the settings key was last written to.
bool SettingsWriteTime(FILETIME *time)
{
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    LONG rc = RegQueryInfoKeyA(h, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, time);
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

// A stand-in that found "show-record" beside itself waits in a box; this
// answers the box once the player has started, so that no player is left.
class WaitingPlayer {
public:
    explicit WaitingPlayer(const std::string &folder) : m_record(kit::GameRecordPath(folder)) {}
    ~WaitingPlayer()
    {
        if (!kit::FileExists(m_record))
            return;
        HWND box = Find(5000);
        if (box) {
            kit::PressButton(box, IDOK);
            kit::WaitUntil([&] { return !IsWindow(box); });
        }
    }
    HWND Find(DWORD timeoutMs = kit::kWaitMs) const
    {
        return kit::WaitForMessageBox(0, L"Game (stand-in): started with", timeoutMs);
    }

private:
    std::string m_record;
};

class E2eLaunch : public kit::EndToEnd {
protected:
    void PressStart() { kit::Click(Control(kIdStart)); }

    // The user picks R for gamepad button 1, then presses Start: the
    // question that follows, or null.
    HWND EditThenStart()
    {
        kit::PickComboItem(Control(kPadButton1), kPositionR);
        PressStart();
        return WaitForBox(kStartTitle, kStartText);
    }
};

TEST_F(E2eLaunch, WithoutEditsTheFirstGameExeInSearchOrderStartsInTheLaunchersFolder)
{
    // Folders and files come sorted by name whatever their case, and the
    // search goes into a folder as soon as it is listed.
    struct Case {
        const char *what;
        std::vector<std::string> games;
        std::string winner;
    };
    const Case cases[] = {
        { "folder a listed before game.exe", { "a\\game.exe", "game.exe" }, "a\\game.exe" },
        { "game.exe listed before folder z", { "z\\game.exe", "game.exe" }, "game.exe" },
        { "GAME.EXE only two folders down", { "data\\Sub\\GAME.EXE" }, "data\\Sub\\GAME.EXE" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        kit::TempDir dir;
        for (const std::string &g : c.games)
            ASSERT_TRUE(PlaceGame(dir, g));
        kit::HozaProcess l;
        HWND w = l.Open(dir.path());
        ASSERT_TRUE(w != 0);
        kit::Click(kit::FindControl(w, kIdStart));

        DWORD code = 99;
        bool sawBox = true;
        ASSERT_TRUE(kit::WaitExitWatchingBoxes(l, &code, &sawBox)) << "the launcher did not end";
        EXPECT_EQ(0u, code);
        EXPECT_FALSE(sawBox) << "a question or error came without edits";

        std::string winnerFolder = FolderOf(dir.path() + "\\" + c.winner);
        kit::GameRecord record = kit::WaitForGameRecord(winnerFolder);
        ASSERT_FALSE(record.empty()) << "the expected game.exe did not start";
        std::string started = winnerFolder + "\\game.exe";
        EXPECT_EQ(Lower(started), Lower(record["path"]));
        EXPECT_EQ(Lower(dir.path()), Lower(record["cwd"]));
        EXPECT_TRUE(CommandLineIsJust(record["cmdline"], started)) << record["cmdline"];
        for (const std::string &g : c.games) {
            if (g != c.winner)
                EXPECT_FALSE(kit::FileExists(kit::GameRecordPath(FolderOf(dir.path() + "\\" + g)))) << g << " started too";
        }
    }
}

TEST_F(E2eLaunch, EditsCancelStartsNothingAndKeepsThemUnsaved)
{
    ASSERT_TRUE(PlaceGame(m_dir, "game.exe"));
    ASSERT_TRUE(Open(m_dir.path()) != 0);
    std::string before = kit::SettingsSnapshot();
    HWND box = EditThenStart();
    ASSERT_TRUE(box != 0) << "no start question";
    kit::AnswerMessageBox(box, IDCANCEL);
    ExpectStillOpen();
    EXPECT_FALSE(kit::FileExists(kit::GameRecordPath(m_dir.path()))) << "the game started";
    EXPECT_EQ(before, kit::SettingsSnapshot());

    // Still unsaved: closing asks.
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    box = WaitForBox(kCloseTitle, kCloseText);
    ASSERT_TRUE(box != 0) << "no close question after Cancel";
    kit::PressButton(box, IDNO);
    ExpectExit(0);
    EXPECT_FALSE(kit::FileExists(kit::GameRecordPath(m_dir.path())));
    EXPECT_EQ(before, kit::SettingsSnapshot());
}

TEST_F(E2eLaunch, EditsNoStartsWithoutSavingOrAskingAgain)
{
    ASSERT_TRUE(PlaceGame(m_dir, "game.exe"));
    ASSERT_TRUE(Open(m_dir.path()) != 0);
    std::string before = kit::SettingsSnapshot();
    HWND box = EditThenStart();
    ASSERT_TRUE(box != 0) << "no start question";
    kit::AnswerMessageBox(box, IDNO);
    DWORD code = 99;
    bool sawBox = true;
    ASSERT_TRUE(kit::WaitExitWatchingBoxes(m_launcher, &code, &sawBox)) << "the launcher did not end";
    EXPECT_EQ(0u, code);
    EXPECT_FALSE(sawBox) << "a second question came";

    kit::GameRecord record = kit::WaitForGameRecord(m_dir.path());
    ASSERT_FALSE(record.empty()) << "the game did not start";
    EXPECT_EQ(Hex(kDefaultAssign, kAssignCount), record[kButtonAssign]);
    EXPECT_EQ(before, kit::SettingsSnapshot());
}

TEST_F(E2eLaunch, EditsYesSavesBeforeTheGameStarts)
{
    ASSERT_TRUE(PlaceGame(m_dir, "game.exe"));
    ASSERT_TRUE(Open(m_dir.path()) != 0);
    kit::PickComboItem(Control(kPadButton2), 0); // "-"
    HWND check = Control(kCheckFullScreen);
    kit::Click(check);
    ASSERT_TRUE(kit::WaitUntil([&] { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }));

    PressStart();
    HWND box = WaitForBox(kStartTitle, kStartText);
    ASSERT_TRUE(box != 0) << "no start question";
    kit::PressButton(box, IDYES);
    ExpectExit(0);

    unsigned char saved[kAssignCount];
    std::copy(kDefaultAssign, kDefaultAssign + kAssignCount, saved);
    saved[1] = 0;
    kit::GameRecord record = kit::WaitForGameRecord(m_dir.path());
    ASSERT_FALSE(record.empty()) << "the game did not start";
    EXPECT_EQ(Hex(saved, kAssignCount), record[kButtonAssign]);
    EXPECT_EQ("1", record["LaunchInFullScreen"]);
    EXPECT_EQ(std::vector<unsigned char>(saved, saved + kAssignCount), kit::ReadRegBinary(kButtonAssign));
}

TEST_F(E2eLaunch, NoGameExeIsReportedAndStartWorksOnceOneAppears)
{
    ASSERT_TRUE(Open(m_dir.path()) != 0);
    PressStart();
    ASSERT_NO_FATAL_FAILURE(ExpectErrorBoxAndStay(kNotFoundText));

    ASSERT_TRUE(PlaceGame(m_dir, "bin\\Game.exe"));
    PressStart();
    ExpectExit(0);
    EXPECT_FALSE(kit::WaitForGameRecord(m_dir.path() + "\\bin").empty()) << "the game did not start";
}

TEST_F(E2eLaunch, GameExeThatCannotStartIsReportedAndTheLauncherStays)
{
    ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("game.exe"), "this is not a program\r\n"));
    ASSERT_TRUE(Open(m_dir.path()) != 0);
    PressStart();
    ASSERT_NO_FATAL_FAILURE(ExpectErrorBoxAndStay(kCannotStartText));
    CloseUnedited();
}

TEST_F(E2eLaunch, CurrentFolderTooLongForItsBufferIsNeverSearched)
{
    // Hiragana take one UTF-16 unit but two ANSI bytes: the folder can be
    // made and entered, yet its ANSI path does not fit 260 characters. A
    // game.exe in it and in every folder above it: a search of a cut path
    // or of a parent would start one of them.
    const std::wstring hiragana = L"ながいながいなまえのふぉるだですよね";
    const std::string name = kit::MultiByte(hiragana);
    if (kit::Wide(name) != hiragana)
        GTEST_SKIP() << "the system's code page has no hiragana";
    std::vector<std::string> folders(1, m_dir.path());
    std::string relative;
    while (folders.back().size() < 290) {
        relative += (relative.empty() ? "" : "\\") + name;
        folders.push_back(m_dir.Dir(relative));
    }
    const std::string deep = folders.back();
    ASSERT_GT(deep.size(), 259u);
    for (const std::string &folder : folders)
        ASSERT_TRUE(CopyFileA(kit::StandInExe().c_str(), (folder + "\\game.exe").c_str(), FALSE)) << folder;

    ASSERT_TRUE(Open(deep) != 0) << "the launcher did not start in the long folder";
    PressStart();
    ASSERT_NO_FATAL_FAILURE(ExpectErrorBoxAndStay(kNotFoundText));
    for (const std::string &folder : folders)
        EXPECT_FALSE(kit::FileExists(kit::GameRecordPath(folder))) << "started from " << folder;
    CloseUnedited();
}

// A path that the ANSI calls can open: as it is where the code page holds
// it, else its short form.
std::string AnsiPath(const std::wstring &path)
{
    wchar_t shortForm[MAX_PATH] = L"";
    GetShortPathNameW(path.c_str(), shortForm, MAX_PATH);
    return kit::MultiByte(shortForm);
}

// Where a folder lives on disk, by whatever name.
std::string FolderId(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    return ok ? std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
                    std::to_string(info.nFileIndexLow)
              : std::string("none");
}

TEST_F(E2eLaunch, JapaneseFolderNamesAreFoundOnAnyCodePage)
{
    // As Japanese freeware unpacks on a system of any language; run in
    // English (1252) and Korean (949) too, whose code pages lack some or
    // all of these names.
    const std::wstring top = kit::Wide(m_dir.path()) + L"\\魔法の森ver1.02";
    const std::wstring icons = top + L"\\セーブ\\アイコン表", game = top + L"\\ゲーム本体";
    const std::wstring names[] = { top, top + L"\\セーブ", icons, game };
    for (const std::wstring &folder : names)
        ASSERT_TRUE(kit::MakeDirW(folder));
    ASSERT_TRUE(kit::MakeFileW(icons + L"\\hoza.ini", u8"[Application]\r\nTitle=魔法の森 - 起動メニュー\r\n"));
    const std::vector<kit::PictureCase> pictures = kit::PictureCases();
    const kit::PictureCase &picture = *std::find_if(pictures.begin(), pictures.end(), [](const kit::PictureCase &c) {
        return std::string(c.name) == "StretchedFromBelow";
    });
    ASSERT_TRUE(kit::MakeFileW(icons + L"\\hoza.bmp", picture.bytes));
    ASSERT_TRUE(CopyFileW(kit::Wide(kit::StandInExe()).c_str(), (game + L"\\Game.exe").c_str(), FALSE));

    ASSERT_TRUE((m_hWnd = m_launcher.Open(top)) != 0) << "no window";
    EXPECT_EQ(L"魔法の森 - 起動メニュー", kit::TextOf(m_hWnd));
    std::string report;
    EXPECT_TRUE(kit::PaintsThePicture(m_hWnd, picture, std::vector<DWORD>(), &report)) << report;
    PressStart();
    ExpectExit(0);

    kit::GameRecord record = kit::WaitForGameRecord(AnsiPath(game));
    ASSERT_FALSE(record.empty()) << "the game did not start";
    const std::string cwd = record["cwd"];
    EXPECT_EQ(std::string::npos, cwd.find('?')) << cwd;
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS, share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    EXPECT_EQ(FolderId(CreateFileW(top.c_str(), 0, share, 0, OPEN_EXISTING, flags, 0)),
              FolderId(CreateFileA(cwd.c_str(), 0, share, 0, OPEN_EXISTING, flags, 0)))
        << "the game's current directory " << cwd << " is not the launcher's";
    // Where the code page holds the names, as it always was.
    if (kit::Wide(kit::MultiByte(top)) == top)
        EXPECT_EQ(kit::MultiByte(top), cwd);
}

TEST_F(E2eLaunch, TypicalUseRForButton1StartYes)
{
    ASSERT_TRUE(PlaceGame(m_dir, "game.exe"));
    ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("show-record"), ""));
    WaitingPlayer player(m_dir.path());
    ASSERT_TRUE(Open(m_dir.path()) != 0);

    SendMessageW(Control(kIdTab), TCM_SETCURFOCUS, 1, 0);
    HWND question = EditThenStart();
    ASSERT_TRUE(question != 0) << "no start question";
    kit::PressButton(question, IDYES);
    ExpectExit(0);

    std::vector<unsigned char> assign = kit::ReadRegBinary(kButtonAssign);
    ASSERT_EQ(static_cast<size_t>(kAssignCount), assign.size());
    EXPECT_EQ(18, assign[0]);
    kit::GameRecord record = kit::WaitForGameRecord(m_dir.path());
    ASSERT_FALSE(record.empty()) << "the game did not start";
    EXPECT_EQ(0u, record[kButtonAssign].find("12")) << record[kButtonAssign];

    // The launcher has ended; the player is still there, waiting in its box.
    HWND box = player.Find();
    ASSERT_TRUE(box != 0) << "the player is not running";
    // What it shows names the edited button as the Gamepad page does.
    EXPECT_NE(std::wstring::npos, kit::MessageBoxText(box).find(L"Button 1: R\t")) << "the player shows no \"Button 1: R\"";

    // Saved before the player was created, not merely before it read.
    DWORD playerPid = 0;
    GetWindowThreadProcessId(box, &playerPid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, playerPid);
    FILETIME created = FILETIME(), exited, kernel, user, written = FILETIME();
    EXPECT_TRUE(process && GetProcessTimes(process, &created, &exited, &kernel, &user));
    if (process)
        CloseHandle(process);
    EXPECT_TRUE(SettingsWriteTime(&written));
    EXPECT_LE(CompareFileTime(&written, &created), 0) << "the settings were written after the player started";
}

} // namespace
