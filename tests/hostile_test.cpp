// Hostile input and faults for the pieces inside the test process: settings
// of every type and size, and registry writes that fail in the middle of a
// save made through the window. The finder's hostile trees are in
// finder_test.
#include <gtest/gtest.h>

#include "Boxes.h"
#include "Contract.h"
#include "Driver.h"
#include "InProcess.h"
#include "Scoped.h"
#include "Scratch.h"
#include "SettingCases.h"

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
    EXPECT_EQ(1, SaveSettings());
    ExpectSavedAsLoaded(want);
}

INSTANTIATE_TEST_SUITE_P(Values, AnySetting, ::testing::ValuesIn(RegCases()),
                         [](const ::testing::TestParamInfo<RegCase> &i) { return CaseName(i.param); });

// ---------------------------------------------------------------- a write that fails mid-save

struct SaveFault {
    bool viaClose; // Yes to the close question, else Apply
    int failAt;    // the write refused, 0 ButtonAssign ... 4 LaunchInFullScreen
};

void PrintTo(const SaveFault &f, std::ostream *os)
{
    *os << (f.viaClose ? "close, Yes" : "Apply") << ", write of " << kValueNames[f.failAt] << " refused";
}

class FailedSave : public InProcess, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(FailedSave, KeepsEveryValueItDidNotWriteAsSaved)
{
    const SaveFault &f = GetParam();
    StoreAll(StoredAssign(), kStoredSwitches);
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
    const DWORD editedSwitches[kSwitchCount] = { 0, 1, 1, 0 };
    ASSERT_EQ(edited, ObjectAssign());
    for (int i = 0; i < kSwitchCount; ++i)
        ASSERT_EQ(editedSwitches[i], d.m_Settings[i]) << i;
    ASSERT_TRUE(d.m_bModified);

    int attempts = 0;
    {
        kit::RegWriteSpy writes;
        writes.RefuseAttempt(f.failAt); // the values are written in kValueNames' order
        if (f.viaClose) {
            kit::BoxAnswerer box(kCloseTitle, IDYES);
            SendMessageW(m_hMain, WM_CLOSE, 0, 0);
            box.Finish();
            EXPECT_TRUE(box.seen());
            Drain();
            // The launcher ends all the same.
            EXPECT_TRUE(m_quit);
            EXPECT_EQ(0u, m_quitCode);
        } else {
            SendMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(kIdApply, BN_CLICKED), 0);
            Drain();
            EXPECT_FALSE(m_quit);
        }
        attempts = writes.attempts();
    }
    EXPECT_EQ(f.failAt + 1, attempts) << "writes went on after the failed one";
    EXPECT_TRUE(d.m_bModified);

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

    // Nothing of the edits is lost: the next save stores them all.
    if (!f.viaClose) {
        SendMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(kIdApply, BN_CLICKED), 0);
        EXPECT_FALSE(d.m_bModified);
        EXPECT_EQ(AsBinary(edited), ReadStored(kValueNames[0]));
        for (int i = 0; i < kSwitchCount; ++i)
            EXPECT_EQ(AsDword(editedSwitches[i]), ReadStored(kSwitchNames[i])) << kSwitchNames[i];
    }
}

std::vector<SaveFault> SaveFaults()
{
    std::vector<SaveFault> v;
    for (int close = 0; close < 2; ++close)
        for (int at = 0; at <= kSwitchCount; ++at)
            v.push_back(SaveFault{ close != 0, at });
    return v;
}

INSTANTIATE_TEST_SUITE_P(Writes, FailedSave, ::testing::ValuesIn(SaveFaults()),
                         [](const ::testing::TestParamInfo<SaveFault> &i) {
                             return std::string(i.param.viaClose ? "CloseYes_" : "Apply_") + kValueNames[i.param.failAt];
                         });

} // namespace
