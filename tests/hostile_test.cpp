// Hostile input and faults for the pieces inside the test process: settings
// of every type and size, and registry writes that fail in the middle of a
// save made through the window by Apply or by Yes to either question. The finder's hostile trees are in
// finder_test.
#include <gtest/gtest.h>

#include "Boxes.h"
#include "Contract.h"
#include "Driver.h"
#include "InProcess.h"
#include "Scoped.h"
#include "Scratch.h"
#include "SettingCases.h"

#include "../src/shell/Shell.h"
#include "../src/state/HozaDialog.h"
#include "../src/state/Settings.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using namespace contract;
using namespace kit;

Bytes ObjectAssign() { return Bytes(g_pDialog->m_ButtonAssign, g_pDialog->m_ButtonAssign + kAssignCount); }

// ---------------------------------------------------------------- the launcher's window, in this process

class InProcess : public kit::InProcessWindow {
protected:
    // The start-up loads what the scratch registry holds and builds every
    // control, without a quit.
    void OpenClean(int show)
    {
        ASSERT_NO_FATAL_FAILURE(Open(show));
        ASSERT_FALSE(m_quit) << "the window's creation posted a quit";
    }
};

// ---------------------------------------------------------------- settings of any type and size

// The store's table (SettingCases.h), here for what the window shows of it.
class AnySetting : public InProcess, public ::testing::WithParamInterface<RegCase> {};

TEST_P(AnySetting, LoadsShowsAndSavesByTheStoreRules)
{
    const RegCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StoreCase(c));
    const std::string before = kit::SettingsSnapshot();
    const Loaded want = LoadedFrom(c);

    ASSERT_NO_FATAL_FAILURE(OpenClean(SW_HIDE));
    CHozaDialog &d = *g_pDialog;

    EXPECT_EQ(want.assign, ObjectAssign());
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(want.switches[i], d.m_Settings[i]) << kSwitchNames[i];
    EXPECT_FALSE(d.m_bModified);
    ExpectOnlyADefaultWritten(c, want, before);

    // The controls show exactly that: a check for any switch but 0, the
    // list entry of each byte, and no entry for a byte off the list.
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(want.switches[i] ? BST_CHECKED : BST_UNCHECKED, SendMessageW(d.m_hCheck[i], BM_GETCHECK, 0, 0))
            << kSwitchNames[i];
    for (int k = 0; k < kAssignCount; ++k) {
        EXPECT_EQ(want.shown[k] >= 0 ? static_cast<LRESULT>(want.shown[k]) : CB_ERR,
                  SendMessageW(d.m_hCombo[k], CB_GETCURSEL, 0, 0))
            << "list " << k << ", byte " << static_cast<int>(want.assign[k]);
    }

    // A save afterwards stores every value in its own type and size.
    EXPECT_EQ(1, SaveSettings(g_pDialog));
    ExpectSavedAsLoaded(want);
}

INSTANTIATE_TEST_SUITE_P(Values, AnySetting, ::testing::ValuesIn(RegCases()),
                         [](const ::testing::TestParamInfo<RegCase> &i) { return CaseName(i.param); });

// ---------------------------------------------------------------- a write that fails mid-save

// The three ways to save: Apply, and Yes to the close or the start question.
enum SaveWay { kApply, kCloseYes, kStartYes };
const char *const kWayNames[] = { "Apply", "CloseYes", "StartYes" };

struct SaveFault {
    SaveWay way;
    int failAt; // the write refused, 0 ButtonAssign ... 4 LaunchInFullScreen
};

void PrintTo(const SaveFault &f, std::ostream *os)
{
    *os << kWayNames[f.way] << ", write of " << kValueNames[f.failAt] << " refused";
}

// What showed of the box that says a save failed.
struct FailureBox {
    bool seen;
    std::wstring title, text;
    HWND owner;
    HICON icon;
    bool okButton, topmost;
};

class FailedSave : public InProcess, public ::testing::WithParamInterface<SaveFault> {
protected:
    // Saves the way the case names, answering the question with Yes, and
    // the failure box, when one comes, with OK.
    FailureBox Save(SaveWay way)
    {
        kit::BoxAnswerer failed(kErrorTitle, IDOK, 3000);
        if (way == kApply) {
            SendMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(kIdApply, BN_CLICKED), 0);
        } else {
            kit::BoxAnswerer question(way == kCloseYes ? kCloseTitle : kStartTitle, IDYES);
            if (way == kCloseYes)
                SendMessageW(m_hMain, WM_CLOSE, 0, 0);
            else
                SendMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(kIdStart, BN_CLICKED), 0);
            question.Finish();
            EXPECT_TRUE(question.seen()) << "no question";
        }
        failed.Finish();
        Drain();
        return FailureBox{ failed.seen(), failed.title(), failed.text(), failed.owner(), failed.icon(),
                           failed.HasButton(IDOK), (failed.exStyle() & WS_EX_TOPMOST) != 0 };
    }
};

TEST_P(FailedSave, SaysSoKeepsTheEditsAndTheNextSaveWritesAllFive)
{
    const SaveFault &f = GetParam();
    StoreAll(StoredAssign(), kStoredSwitches);
    // A game to start: had the start gone on, it would.
    const std::string game = m_dir.Dir("Game");
    ASSERT_TRUE(CopyFileA(kit::StandInExe().c_str(), (game + "\\game.exe").c_str(), FALSE));
    ASSERT_NO_FATAL_FAILURE(OpenClean(SW_SHOW));
    CHozaDialog &d = *g_pDialog;

    // Edit all five values through the controls, as a user would.
    kit::PickComboItem(d.m_hCombo[0], 1);  // "A": 11 instead of 18
    kit::PickComboItem(d.m_hCombo[24], 0); // "-": 0 instead of 12
    for (int i = 0; i < kSwitchCount; ++i)
        SendMessageW(d.m_hCheck[i], BM_CLICK, 0, 0);
    Bytes edited = StoredAssign();
    edited[0] = 11;
    edited[24] = 0;
    // A click turns each stored 0 or 1 over.
    DWORD editedSwitches[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i)
        editedSwitches[i] = kStoredSwitches[i] == 0;
    ASSERT_EQ(edited, ObjectAssign());
    for (int i = 0; i < kSwitchCount; ++i)
        ASSERT_EQ(editedSwitches[i], d.m_Settings[i]) << i;
    ASSERT_TRUE(d.m_bModified);

    kit::RegWriteSpy writes;
    writes.RefuseAttempt(f.failAt); // the values are written in kValueNames' order
    const FailureBox box = Save(f.way);
    ASSERT_TRUE(box.seen) << "no box said that the save failed";
    EXPECT_EQ(kSaveFailedText, box.text);
    EXPECT_EQ(kErrorTitle, box.title);
    EXPECT_TRUE(box.owner == 0);
    EXPECT_TRUE(box.okButton);
    EXPECT_EQ(LoadIconA(0, IDI_ERROR), box.icon);
    EXPECT_TRUE(box.topmost) << "not over other windows, as the question it follows";
    EXPECT_EQ(f.failAt + 1, writes.attempts()) << "writes went on after the failed one";

    // Neither the close nor the start went on: the launcher is there with
    // its picture, the lists and boxes show the edits, still unsaved.
    EXPECT_FALSE(m_quit) << "quit with " << m_quitCode;
    EXPECT_TRUE(IsWindowVisible(m_hMain));
    EXPECT_TRUE(g_hPicture != 0);
    EXPECT_FALSE(kit::FileExists(kit::GameRecordPath(game))) << "the game started";
    EXPECT_TRUE(d.m_bModified);
    EXPECT_EQ(L"A", kit::TextOf(d.m_hCombo[0]));
    EXPECT_EQ(L"-", kit::TextOf(d.m_hCombo[24]));
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(editedSwitches[i] ? BST_CHECKED : BST_UNCHECKED, SendMessageW(d.m_hCheck[i], BM_GETCHECK, 0, 0)) << i;

    // Written before the failure: the edits. From the failure on: what was
    // saved before, exactly, never a part or garbage.
    for (int v = 0; v <= kSwitchCount; ++v) {
        SCOPED_TRACE(kValueNames[v]);
        const bool written = v < f.failAt;
        if (v == 0)
            EXPECT_EQ(AsBinary(written ? edited : StoredAssign()), ReadStored(kValueNames[0]));
        else
            EXPECT_EQ(AsDword(written ? editedSwitches[v - 1] : kStoredSwitches[v - 1]), ReadStored(kValueNames[v]));
    }

    // The same way again, with the registry willing: all five written, no
    // box, and the close or the start goes on.
    writes.RefuseNone();
    writes.Clear();
    EXPECT_FALSE(Save(f.way).seen) << "a box after a save that worked";
    EXPECT_EQ(std::vector<std::string>(kValueNames, kValueNames + 1 + kSwitchCount), writes.written());
    EXPECT_FALSE(d.m_bModified);
    EXPECT_EQ(AsBinary(edited), ReadStored(kValueNames[0]));
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(AsDword(editedSwitches[i]), ReadStored(kSwitchNames[i])) << kSwitchNames[i];
    EXPECT_EQ(f.way != kApply, m_quit);
    if (m_quit)
        EXPECT_EQ(0u, m_quitCode);
    if (f.way == kStartYes)
        EXPECT_FALSE(kit::WaitForGameRecord(game).empty()) << "the game did not start";
}

std::vector<SaveFault> SaveFaults()
{
    std::vector<SaveFault> v;
    for (SaveWay way : { kApply, kCloseYes, kStartYes })
        for (int at = 0; at <= kSwitchCount; ++at)
            v.push_back(SaveFault{ way, at });
    return v;
}

INSTANTIATE_TEST_SUITE_P(Writes, FailedSave, ::testing::ValuesIn(SaveFaults()),
                         [](const ::testing::TestParamInfo<SaveFault> &i) {
                             return std::string(kWayNames[i.param.way]) + "_" + kValueNames[i.param.failAt];
                         });

} // namespace
