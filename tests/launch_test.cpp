// Start game in-process, where a save can be made to fail.
#include <gtest/gtest.h>

#include "../src/launch/FindFile.h"
#include "../src/shell/Shell.h"
#include "../src/state/HozaDialog.h"
#include "../src/state/Settings.h"
#include "Boxes.h"
#include "Contract.h"
#include "Driver.h"
#include "Record.h"
#include "Scoped.h"
#include "Scratch.h"
#include "Text.h"

#include <windows.h>

namespace {

using namespace contract;

// The code of the last quit message waiting in this thread's queue, or -1.
int TakeQuitCode()
{
    WPARAM code = 0;
    return kit::DrainMessages(&code) ? static_cast<int>(code) : -1;
}

// Without a window: every write refused after Yes, the box says so and
// nothing starts.
TEST(StartGame, YesWithAFailingSaveSaysSoAndStartsNothing)
{
    kit::ScratchHkcu hkcu;
    kit::TempDir dir;
    const std::string gameFolder = dir.Dir("Game");
    ASSERT_TRUE(CopyFileA(kit::StandInExe().c_str(), (gameFolder + "\\game.exe").c_str(), FALSE));
    kit::ScopedStateObject state;

    {
        kit::ScopedCurrentDirectory cwd(dir.path());
        ASSERT_TRUE(cwd.ok());
        ASSERT_EQ(1, LoadSettings(g_pDialog));
        g_pDialog->m_ButtonAssign[0] = 18;
        g_pDialog->m_bModified = TRUE;
        kit::RegWriteSpy writes;
        writes.RefuseAll();

        kit::BoxAnswerer question(kStartTitle, IDYES);
        kit::BoxAnswerer failed(kErrorTitle, IDOK);
        // The Start game button's command, as the window procedure gets it.
        MainWndProc(0, WM_COMMAND, MAKEWPARAM(kIdStart, BN_CLICKED), 0);
        question.Finish();
        failed.Finish();
        EXPECT_EQ(kStartText, question.text());
        EXPECT_EQ(kSaveFailedText, failed.text());
        EXPECT_EQ(1, writes.attempts()) << "writes went on after the failed one";
    }

    EXPECT_EQ(-1, TakeQuitCode()) << "the launcher would end";
    EXPECT_TRUE(g_pDialog->m_bModified) << "the save failed, so the edits are still unsaved";
    EXPECT_FALSE(kit::FileExists(kit::GameRecordPath(gameFolder))) << "the game was started";
    const std::vector<unsigned char> stored = kit::ReadRegBinary(kButtonAssign);
    ASSERT_EQ(static_cast<size_t>(kAssignCount), stored.size());
    EXPECT_EQ(kDefaultAssign[0], stored[0]) << "the failed save wrote the edit after all";
}

TEST(StartGame, CurrentFolderBeyondTheCodePageStartsTheGameInItsShortFormOrSaysWhy)
{
    kit::ScratchHkcu hkcu;
    kit::TempDir dir;
    // Hangul, which code page 932 lacks: '?' in ANSI.
    const std::wstring folder = kit::Wide(dir.path()) + L"\\한국어";
    ASSERT_TRUE(kit::MakeDirW(folder));
    ASSERT_TRUE(CopyFileW(kit::Wide(kit::StandInExe()).c_str(), (folder + L"\\game.exe").c_str(), FALSE));
    wchar_t shortForm[MAX_PATH];
    ASSERT_NE(0u, GetShortPathNameW(folder.c_str(), shortForm, MAX_PATH));
    const std::string shortDir = kit::MultiByte(shortForm);
    const std::wstring recordFile = folder + L"\\" + kit::Wide(record::kFileName);
    kit::ScopedStateObject state;
    kit::ScopedCurrentDirectory cwd(folder);
    ASSERT_TRUE(cwd.ok());
    ASSERT_EQ(1, LoadSettings(g_pDialog));

    // Short names as Wine makes them, then none, as a drive that keeps
    // none: no search at all, and the box says why.
    for (const bool shortNames : { true, false }) {
        SCOPED_TRACE(shortNames ? "short names" : "no short names");
        DeleteFileW(recordFile.c_str());
        FindFileApi api = g_FindFileApi;
        if (!shortNames)
            api.shortPathName = kit::LongFormOnly;
        kit::ScopedSeam<FindFileApi> seam(g_FindFileApi, api);

        kit::BoxAnswerer box(kErrorTitle, IDOK, shortNames ? 1000 : 10000);
        MainWndProc(0, WM_COMMAND, MAKEWPARAM(kIdStart, BN_CLICKED), 0);
        box.Finish();
        if (shortNames) {
            EXPECT_FALSE(box.seen()) << kit::Narrow(box.text());
            EXPECT_EQ(0, TakeQuitCode());
            kit::GameRecord record = kit::WaitForGameRecord(shortDir);
            ASSERT_FALSE(record.empty()) << "the game was not started";
            // What the game's own ANSI calls get: a folder that they can hold.
            EXPECT_EQ(shortDir, record["cwd"]);
            EXPECT_EQ(std::string::npos, record["cwd"].find('?'));
        } else {
            EXPECT_TRUE(box.seen());
            EXPECT_EQ(kFolderNameUnusableText, box.text());
            EXPECT_EQ(-1, TakeQuitCode()) << "the launcher ends";
            EXPECT_FALSE(kit::WaitUntil([&] { return GetFileAttributesW(recordFile.c_str()) != INVALID_FILE_ATTRIBUTES; }, 1000))
                << "the game was started";
        }
    }
}

} // namespace
