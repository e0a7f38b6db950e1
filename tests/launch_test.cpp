// Start game in-process, where a save can be made to fail.
#include <gtest/gtest.h>

#include "../src/shell/Shell.h"
#include "../src/state/HozaDialog.h"
#include "../src/state/Settings.h"
#include "Boxes.h"
#include "Contract.h"
#include "Driver.h"
#include "Scoped.h"
#include "Scratch.h"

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
        ASSERT_EQ(1, LoadSettings());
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

} // namespace
