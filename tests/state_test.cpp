// The state object and the settings store, against the real registry
// calls on a private HKEY_CURRENT_USER.
#include <gtest/gtest.h>

#include "../src/state/HozaDialog.h"
#include "../src/state/Settings.h"
#include "Contract.h"
#include "Scoped.h"
#include "Scratch.h"
#include "SettingCases.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace contract;

std::vector<unsigned char> Bytes(const unsigned char *p, size_t n) { return std::vector<unsigned char>(p, p + n); }

// Snapshots of the object's assignment bytes and switch values, compared whole so that a failure
// prints every entry.
std::vector<unsigned char> Assign() { return Bytes(g_pDialog->m_ButtonAssign, kAssignCount); }

std::vector<DWORD> Switches() { return std::vector<DWORD>(g_pDialog->m_Settings, g_pDialog->m_Settings + kSwitchCount); }

// The object's texts are ASCII.
std::vector<unsigned char> Defaults() { return Bytes(kDefaultAssign, kAssignCount); }

// An edited assignment unlike the defaults, so a default written in its place shows.
std::vector<unsigned char> Edited()
{
    std::vector<unsigned char> v(kAssignCount);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<unsigned char>(i * 7 + 3);
    return v;
}

DWORD StoredDword(const char *name)
{
    // 0xDEADBEEF stays when the read fails, so a missing or mistyped value cannot pass as a stored
    // 0.
    DWORD v = 0xDEADBEEF;
    EXPECT_TRUE(kit::ReadRegDword(name, &v)) << name << " is not a 4-byte REG_DWORD";
    return v;
}

// Fills the object's table and switches with 0xAA, so a value the load leaves unset shows as 0xAA
// rather than as a zero that happens to match.
void Garble()
{
    std::memset(g_pDialog->m_ButtonAssign, 0xAA, sizeof g_pDialog->m_ButtonAssign);
    std::memset(g_pDialog->m_Settings, 0xAA, sizeof g_pDialog->m_Settings);
}

// Opens the key for reading only, so checking never creates it.
bool SettingsKeyExists()
{
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

// Each test gets the single state object, a scratch HKEY_CURRENT_USER and a write spy. Members are
// built in declaration order, so the spy comes after the scratch hive and goes before it. TearDown
// releases the object, so the next test's GetInstance builds a fresh one.
class Store : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CHozaDialog::GetInstance() != 0); }
    void TearDown() override { CHozaDialog::ReleaseInstance(); }

    kit::ScratchHkcu m_hkcu;
    // Every store write, counted and named; it can refuse one.
    kit::RegWriteSpy m_writes;
};

// kValueNames holds the assignment's name first and then one name per switch, 1 + kSwitchCount in
// all, in the order a full save writes them.
const std::vector<std::string> kAllFive(kValueNames, kValueNames + 1 + kSwitchCount);

TEST_F(Store, FirstRunCreatesKeyAndWritesEveryDefault)
{
    ASSERT_FALSE(SettingsKeyExists());
    // The flag is set and the object garbled beforehand, so the checks below prove that the load
    // cleared the flag and filled every value itself.
    g_pDialog->m_bModified = TRUE;
    Garble();

    EXPECT_EQ(1, LoadSettings(g_pDialog));

    EXPECT_TRUE(SettingsKeyExists());
    EXPECT_EQ(kAllFive, m_writes.written());
    DWORD type = 0;
    EXPECT_EQ(Defaults(), kit::ReadRegBinary(kButtonAssign, &type));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(kSwitchDefaults[i], StoredDword(kSwitchNames[i])) << kSwitchNames[i];

    EXPECT_EQ(Defaults(), Assign());
    EXPECT_EQ(std::vector<DWORD>(kSwitchDefaults, kSwitchDefaults + kSwitchCount), Switches());
    EXPECT_EQ(0, g_pDialog->m_bModified);
}

// The store's table (SettingCases.h), here with its registry writes
// counted: a value read is never written again, not even with its own
// bytes, and a default is written once.
class StoreForms : public Store, public ::testing::WithParamInterface<kit::RegCase> {};

TEST_P(StoreForms, LoadReadsOrDefaultsAndSaveWritesAllFive)
{
    const kit::RegCase &c = GetParam();
    // Stores the case's value in its form, then snapshots the key, so the check below can tell
    // that only the expected default write changed it.
    ASSERT_NO_FATAL_FAILURE(kit::StoreCase(c));
    const std::string before = kit::SettingsSnapshot();
    const kit::Loaded want = kit::LoadedFrom(c);
    m_writes.Clear();
    Garble();
    g_pDialog->m_bModified = TRUE;

    EXPECT_EQ(1, LoadSettings(g_pDialog));

    EXPECT_EQ(want.assign, Assign());
    EXPECT_EQ(std::vector<DWORD>(want.switches, want.switches + kSwitchCount), Switches());
    EXPECT_EQ(0, g_pDialog->m_bModified);
    // Only a value that had to be defaulted is written, and exactly once. A value read as it was
    // gets no write attempt at all.
    EXPECT_EQ(c.form.defaulted ? std::vector<std::string>(1, kValueNames[c.value]) : std::vector<std::string>(),
              m_writes.written());
    EXPECT_EQ(c.form.defaulted ? 1 : 0, m_writes.attempts());
    kit::ExpectOnlyADefaultWritten(c, want, before);

    // The next save keeps only what the player reads, in each value's own type.
    m_writes.Clear();
    EXPECT_EQ(1, SaveSettings(g_pDialog));
    EXPECT_EQ(kAllFive, m_writes.written());
    kit::ExpectSavedAsLoaded(want);
}

INSTANTIATE_TEST_SUITE_P(Values, StoreForms, ::testing::ValuesIn(kit::RegCases()),
                         [](const ::testing::TestParamInfo<kit::RegCase> &i) { return kit::CaseName(i.param); });

TEST(AssignEncoding, PositionsAndValuesConvertBothWays)
{
    for (unsigned int p = 0; p < kItemCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(kItemValues[p], AssignValueFromPosition(p));
        EXPECT_EQ(p, AssignPositionFromValue(kItemValues[p]));
    }
    // Every expected number here fits position = (value - 10) modulo 256: 10 gives 0, 19 gives 9
    // and 5 gives 251.
    EXPECT_EQ(0u, AssignPositionFromValue(10));
    // 8-bit arithmetic: off the list, never a valid entry.
    EXPECT_EQ(251u, AssignPositionFromValue(5));
    EXPECT_EQ(9u, AssignPositionFromValue(19));
    EXPECT_EQ(247u, AssignPositionFromValue(1));
    EXPECT_EQ(245u, AssignPositionFromValue(255));
}

TEST_F(Store, SaveWritesAllFiveEvenUnchangedAndClearsTheFlag)
{
    // The first load on an empty scratch hive writes the defaults, so the spy is cleared after it
    // and counts the save alone.
    ASSERT_EQ(1, LoadSettings(g_pDialog));
    m_writes.Clear();
    g_pDialog->m_bModified = TRUE;

    EXPECT_EQ(1, SaveSettings(g_pDialog));

    EXPECT_EQ(kAllFive, m_writes.written());
    EXPECT_EQ(0, g_pDialog->m_bModified);
    EXPECT_EQ(Defaults(), kit::ReadRegBinary(kButtonAssign));
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(kSwitchDefaults[i], StoredDword(kSwitchNames[i]));
}

TEST_F(Store, SaveRecreatesADeletedKeyWithTheEdits)
{
    ASSERT_EQ(1, LoadSettings(g_pDialog));
    // With the key gone after the load, the save itself has to create it again before writing.
    kit::DeleteSettingsKey();
    ASSERT_FALSE(SettingsKeyExists());
    std::memcpy(g_pDialog->m_ButtonAssign, Edited().data(), kAssignCount);
    const DWORD (&edited)[kSwitchCount] = kit::kStoredSwitches; // unlike the defaults
    std::memcpy(g_pDialog->m_Settings, edited, sizeof edited);
    g_pDialog->m_bModified = TRUE;
    m_writes.Clear();

    EXPECT_EQ(1, SaveSettings(g_pDialog));

    EXPECT_EQ(kAllFive, m_writes.written());
    DWORD type = 0;
    EXPECT_EQ(Edited(), kit::ReadRegBinary(kButtonAssign, &type));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(edited[i], StoredDword(kSwitchNames[i]));
    EXPECT_EQ(0, g_pDialog->m_bModified);
}

TEST_F(Store, FailedWriteMidSaveStopsThereAndKeepsTheFlag)
{
    const DWORD (&edited)[kSwitchCount] = kit::kStoredSwitches; // unlike the defaults
    // failAt covers every value index: 0 refuses the assignment's write, and k refuses switch k -
    // 1's.
    for (int failAt = 0; failAt <= kSwitchCount; ++failAt) {
        SCOPED_TRACE(kValueNames[failAt]);
        // Each round starts from a key holding only the defaults, so anything a refused save
        // managed to write shows as an edit.
        kit::DeleteSettingsKey();
        ASSERT_EQ(1, LoadSettings(g_pDialog)); // the defaults are stored
        std::memcpy(g_pDialog->m_ButtonAssign, Edited().data(), kAssignCount);
        std::memcpy(g_pDialog->m_Settings, edited, sizeof edited);
        g_pDialog->m_bModified = TRUE;
        m_writes.Clear();
        m_writes.RefuseAttempt(failAt);

        EXPECT_EQ(0, SaveSettings(g_pDialog));
        m_writes.RefuseNone();

        EXPECT_EQ(failAt + 1, m_writes.attempts()) << "writes went on after the failure";
        EXPECT_EQ(std::vector<std::string>(kValueNames, kValueNames + failAt), m_writes.written());
        EXPECT_EQ(1, g_pDialog->m_bModified);
        // Values before the refused one hold the edits; the refused one and those after it keep
        // their defaults. Example: failAt 2 leaves the edited assignment and switch 0, and
        // defaults from switch 1 on.
        EXPECT_EQ(failAt > 0 ? Edited() : Defaults(), kit::ReadRegBinary(kButtonAssign));
        for (int i = 0; i < kSwitchCount; ++i)
            EXPECT_EQ(i + 1 < failAt ? edited[i] : kSwitchDefaults[i], StoredDword(kSwitchNames[i])) << kSwitchNames[i];
    }
}

TEST_F(Store, LoadStopsAtAFailedDefaultWrite)
{
    for (int failAt = 0; failAt <= kSwitchCount; ++failAt) {
        SCOPED_TRACE(kValueNames[failAt]);
        kit::DeleteSettingsKey();
        // A fresh object, so the switches the load never reaches are still the constructor's
        // zeros.
        CHozaDialog::ReleaseInstance();
        CHozaDialog::GetInstance();
        g_pDialog->m_bModified = TRUE;
        m_writes.Clear();
        m_writes.RefuseAttempt(failAt);

        EXPECT_EQ(0, LoadSettings(g_pDialog));
        m_writes.RefuseNone();

        EXPECT_EQ(failAt + 1, m_writes.attempts());
        EXPECT_EQ(std::vector<std::string>(kValueNames, kValueNames + failAt), m_writes.written());
        // The refused value must not exist in the key at all.
        EXPECT_FALSE(kit::RegValueExists(kValueNames[failAt]));
        EXPECT_EQ(Defaults(), Assign());
        // Read or written so far: the default; the value being written: its
        // default too; the ones after it: still the constructed zeros.
        for (int i = 0; i < kSwitchCount; ++i)
            EXPECT_EQ(i + 1 <= failAt ? kSwitchDefaults[i] : 0u, g_pDialog->m_Settings[i]) << kSwitchNames[i];
        EXPECT_EQ(1, g_pDialog->m_bModified);
    }
}

TEST_F(Store, KeyThatCannotBeCreatedFailsLoadAndSave)
{
    // A non-volatile key cannot live below a volatile one.
    HKEY hParent = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "SoftWare\\Enterbrain", 0, 0, REG_OPTION_VOLATILE,
                                             KEY_ALL_ACCESS, 0, &hParent, 0));
    RegCloseKey(hParent);

    // The failed load makes no change to the object, leaving the constructed zeros, and creates no
    // key.
    EXPECT_EQ(0, LoadSettings(g_pDialog));
    EXPECT_FALSE(SettingsKeyExists());
    EXPECT_EQ(std::vector<unsigned char>(kAssignCount, 0), Assign());
    EXPECT_EQ(std::vector<DWORD>(kSwitchCount, 0), Switches());

    g_pDialog->m_bModified = TRUE;
    EXPECT_EQ(0, SaveSettings(g_pDialog));
    // A save whose key cannot be created makes no write attempt at all, and the flag stays set.
    EXPECT_EQ(0, m_writes.attempts());
    EXPECT_FALSE(SettingsKeyExists());
    EXPECT_EQ(1, g_pDialog->m_bModified);
}

// A window that notes, as it is destroyed, how many of the watched handle
// fields the destructor has already cleared.
std::vector<HWND *> s_watched;
// Each destroyed probe, paired with how many watched fields were already zero at its WM_DESTROY.
std::vector<std::pair<HWND, size_t> > s_destroyed;

LRESULT CALLBACK ProbeProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY) {
        size_t cleared = 0;
        for (HWND *field : s_watched)
            cleared += *field == 0;
        s_destroyed.push_back(std::make_pair(hWnd, cleared));
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Registers the probe class on the first call only. Each call makes a 1x1 popup without
// WS_VISIBLE, so it is never shown.
HWND Probe()
{
    static ATOM atom = 0;
    if (!atom) {
        WNDCLASSA wc = WNDCLASSA();
        wc.lpfnWndProc = ProbeProc;
        wc.hInstance = GetModuleHandleA(0);
        wc.lpszClassName = "HozaStateProbe";
        atom = RegisterClassA(&wc);
    }
    return CreateWindowExA(0, "HozaStateProbe", "", WS_POPUP, 0, 0, 1, 1, 0, 0, GetModuleHandleA(0), 0);
}

TEST_F(Store, FreshObjectHoldsZerosAndTheListTexts)
{
    const CHozaDialog &d = *g_pDialog;
    EXPECT_TRUE(!d.m_hTab && !d.m_hPageGeneral && !d.m_hPageGamepad && !d.m_hPageKeyboard);
    for (int i = 0; i < kAssignCount; ++i)
        EXPECT_TRUE(!d.m_hCombo[i] && !d.m_hLabel[i]) << i;
    for (int i = 0; i < kButtonCount; ++i)
        EXPECT_TRUE(d.m_hButton[i] == 0) << i;
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_TRUE(!d.m_hCheck[i] && d.m_Settings[i] == 0) << i;
    EXPECT_EQ(std::vector<unsigned char>(25, 0), Assign());
    EXPECT_EQ(0, d.m_bModified);

    // The list texts are already present in a fresh object.
    for (int i = 0; i < kItemCount; ++i)
        EXPECT_EQ(std::wstring(kItems[i]), d.m_szPadNames[i]) << i;
    for (int i = 0; i < kKeyCount; ++i)
        EXPECT_EQ(std::wstring(kKeyLabels[i]), d.m_szKeyNames[i]) << i;
}

TEST_F(Store, ReleasingAnObjectWithoutControlsTouchesNoWindow)
{
    HWND bystander = Probe();
    ASSERT_TRUE(bystander != 0);
    s_watched.clear();
    s_destroyed.clear();

    CHozaDialog::ReleaseInstance();
    EXPECT_TRUE(g_pDialog == nullptr);
    CHozaDialog::ReleaseInstance(); // nothing to release: no effect
    EXPECT_TRUE(g_pDialog == nullptr);

    EXPECT_TRUE(IsWindow(bystander));
    // No probe got WM_DESTROY, so releasing an object whose handle fields are all null destroys no
    // window.
    EXPECT_TRUE(s_destroyed.empty());
    DestroyWindow(bystander);

    // After a release, GetInstance builds a new object and sets g_pDialog to it. While that object
    // lives, GetInstance returns the same one.
    CHozaDialog *p = CHozaDialog::GetInstance();
    EXPECT_EQ(p, g_pDialog);
    EXPECT_EQ(p, CHozaDialog::GetInstance());
}

TEST_F(Store, DestructorDestroysPagesListsButtonsAndChecksInOrder)
{
    CHozaDialog &d = *g_pDialog;
    s_watched.clear();
    s_destroyed.clear();
    s_watched.push_back(&d.m_hPageGeneral);
    s_watched.push_back(&d.m_hPageGamepad);
    s_watched.push_back(&d.m_hPageKeyboard);
    for (int k = 0; k < kAssignCount; ++k)
        s_watched.push_back(&d.m_hCombo[k]);
    // Buttons and checks interleave: button i, then check i while i < kSwitchCount. This is the
    // order the destructor is expected to follow.
    for (int i = 0; i < kButtonCount; ++i) {
        s_watched.push_back(&d.m_hButton[i]);
        if (i < kSwitchCount)
            s_watched.push_back(&d.m_hCheck[i]);
    }
    std::vector<HWND> expected;
    // Each watched field gets its own probe, and expected keeps the probes in watch order.
    for (HWND *field : s_watched) {
        *field = Probe();
        ASSERT_TRUE(*field != 0);
        expected.push_back(*field);
    }
    // The tab control and the labels go with their parents, not here.
    d.m_hTab = Probe();
    d.m_hLabel[0] = Probe();
    d.m_hLabel[24] = Probe();
    const HWND kept[] = { d.m_hTab, d.m_hLabel[0], d.m_hLabel[24] };

    CHozaDialog::ReleaseInstance();

    ASSERT_EQ(expected.size(), s_destroyed.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], s_destroyed[i].first) << "destroyed out of order at " << i;
        // The i-th probe destroyed must see exactly i fields zeroed. So each field is cleared
        // after its own window is destroyed and before the next one goes. Example: when the third
        // probe (i = 2) gets WM_DESTROY, the first two fields are 0 and its own is not yet.
        EXPECT_EQ(i, s_destroyed[i].second) << "earlier handles not cleared when " << i << " went";
        EXPECT_FALSE(IsWindow(expected[i]));
    }
    s_watched.clear(); // those fields are gone with the object
    // The tab control and the labels outlive the release, so the test destroys them here.
    for (HWND h : kept) {
        EXPECT_TRUE(IsWindow(h));
        DestroyWindow(h);
    }
}

} // namespace
