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

#include "../src/state/HozaDialog.h"
#include "../src/state/Settings.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace contract;

typedef std::vector<unsigned char> Bytes;

// Stored before each case: unlike the defaults, so a value defaulted that
// should have been kept, or overwritten that should not, shows. Beside it
// the list position that each byte shows.
const unsigned char kStoredAssign[kAssignCount] = {
    18, 17, 16, 15, 14, 13, 12, 11, 0, 18, 17, 16, 15, 14, 13, 12, 11, 0, 18, 17, 16, 15, 14, 13, 12
};
const int kStoredShown[kAssignCount] = { 8, 7, 6, 5, 4, 3, 2, 1, 0, 8, 7, 6, 5, 4, 3, 2, 1, 0, 8, 7, 6, 5, 4, 3, 2 };
const DWORD kStoredSwitches[kSwitchCount] = { 1, 0, 0, 1 };
// The defaults as the lists show them.
const int kDefaultShown[kAssignCount] = { 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 3, 3, 2, 2, 1, 1, 2, 3, 0, 0, 4, 5, 6, 7, 8 };

Bytes StoredAssign() { return Bytes(kStoredAssign, kStoredAssign + kAssignCount); }
Bytes ObjectAssign() { return Bytes(g_pDialog->m_ButtonAssign, g_pDialog->m_ButtonAssign + kAssignCount); }

void StoreAll(const Bytes &assign, const DWORD (&switches)[kSwitchCount])
{
    kit::WriteRegRaw(kValueNames[0], REG_BINARY, assign.data(), static_cast<DWORD>(assign.size()));
    for (int i = 0; i < kSwitchCount; ++i)
        kit::WriteRegDword(kSwitchNames[i], switches[i]);
}

// A value as stored: its type and bytes as the ANSI calls see them.
struct Stored {
    bool exists;
    DWORD type;
    Bytes data;
    bool operator==(const Stored &o) const { return exists == o.exists && type == o.type && data == o.data; }
};

std::ostream &operator<<(std::ostream &os, const Stored &s)
{
    if (!s.exists)
        return os << "<missing>";
    os << "type " << s.type << ", " << s.data.size() << " bytes:";
    for (size_t i = 0; i < s.data.size() && i < 32; ++i)
        os << ' ' << static_cast<int>(s.data[i]);
    return os;
}

Stored Read(const char *name)
{
    Stored s = { false, 0, Bytes() };
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return s;
    Bytes buf(4096);
    DWORD size = static_cast<DWORD>(buf.size());
    s.exists = RegQueryValueExA(h, name, 0, &s.type, buf.data(), &size) == ERROR_SUCCESS;
    RegCloseKey(h);
    if (s.exists)
        s.data.assign(buf.begin(), buf.begin() + size);
    return s;
}

Stored AsBinary(const Bytes &b) { return Stored{ true, REG_BINARY, b }; }

Stored AsDword(DWORD v)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(&v);
    return Stored{ true, REG_DWORD, Bytes(p, p + 4) };
}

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

// The bytes of a value under test, over and over: all below 0x80, so that
// the string types keep them one for one through the ANSI calls; the first
// is not 0. Beside each, the list position it shows (-1: none).
const struct {
    unsigned char byte;
    int shown;
} kPattern[] = { { 18, 8 },  { 0, 0 },   { 11, 1 },  { 5, -1 },  { 10, 0 },  { 19, -1 }, { 127, -1 },
                 { 14, 4 },  { 13, 3 },  { 1, -1 },  { 17, 7 },  { 12, 2 },  { 9, -1 },  { 16, 6 },
                 { 15, 5 },  { 65, -1 }, { 90, -1 }, { 92, -1 }, { 126, -1 } };
const size_t kPatternLength = sizeof kPattern / sizeof kPattern[0];

Bytes Pattern(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = kPattern[i % kPatternLength].byte;
    return b;
}

// How a value is stored before the start, with what the launcher must make
// of it: the same for every value and for every type it is stored as.
enum Kind { kMissing, kPatternBytes, kNumber };

struct Form {
    Kind kind;
    DWORD size;     // kPatternBytes: how many
    DWORD number;   // kNumber: the REG_DWORD stored
    bool defaulted; // replaced by its default at start-up, which is what it reads as
    DWORD taken;    // ButtonAssign: its first bytes reach the object, zeros after them
    DWORD read;     // a switch: what the object holds
};

const Form kForms[] = {
    // kind        size  number      defaulted  taken  read
    { kMissing,       0, 0,          true,       0,     0 },
    { kPatternBytes,  0, 0,          false,      0,     0 },
    { kPatternBytes,  1, 0,          false,      1,    18 },
    { kPatternBytes,  3, 0,          false,      3,    18 },
    { kPatternBytes, 24, 0,          false,     24,    18 },
    { kPatternBytes, 25, 0,          false,     25,    18 },
    { kPatternBytes, 26, 0,          false,     25,    18 },
    { kPatternBytes, 300, 0,         false,     25,    18 },
    { kPatternBytes, 301, 0,         true,       0,     0 },
    // Switches only: the low byte alone counts.
    { kNumber,        4, 0,          false,      0,     0 },
    { kNumber,        4, 1,          false,      0,     1 },
    { kNumber,        4, 2,          false,      0,     2 },
    { kNumber,        4, 255,        false,      0,   255 },
    { kNumber,        4, 256,        false,      0,     0 },
    { kNumber,        4, 257,        false,      0,     1 },
    { kNumber,        4, 0xFFFFFFFF, false,      0,   255 },
};

struct RegCase {
    int value; // into kValueNames
    DWORD type;
    Form form;
};

const char *TypeName(DWORD t)
{
    switch (t) {
    case REG_BINARY: return "BINARY";
    case REG_DWORD: return "DWORD";
    case REG_SZ: return "SZ";
    case REG_MULTI_SZ: return "MULTI_SZ";
    case REG_NONE: return "NONE";
    default: return "OTHER";
    }
}

std::string CaseName(const RegCase &c)
{
    char s[96];
    if (c.form.kind == kMissing)
        std::sprintf(s, "%s_missing", kValueNames[c.value]);
    else if (c.form.kind == kNumber)
        std::sprintf(s, "%s_is_%lu", kValueNames[c.value], static_cast<unsigned long>(c.form.number));
    else
        std::sprintf(s, "%s_%s_%lu_bytes", kValueNames[c.value], TypeName(c.type),
                     static_cast<unsigned long>(c.form.size));
    return s;
}

// Every value missing, then stored as its own type, as two string types and
// as no type with each number of pattern bytes; each switch also as numbers.
std::vector<RegCase> RegCases()
{
    std::vector<RegCase> v;
    for (int value = 0; value <= kSwitchCount; ++value) {
        const DWORD own = value == 0 ? static_cast<DWORD>(REG_BINARY) : static_cast<DWORD>(REG_DWORD);
        for (const Form &f : kForms) {
            if (f.kind == kMissing)
                v.push_back(RegCase{ value, 0, f });
        }
        for (DWORD type : { own, static_cast<DWORD>(REG_SZ), static_cast<DWORD>(REG_MULTI_SZ),
                            static_cast<DWORD>(REG_NONE) }) {
            for (const Form &f : kForms) {
                if (f.kind == kPatternBytes)
                    v.push_back(RegCase{ value, type, f });
            }
        }
        for (const Form &f : kForms) {
            if (f.kind == kNumber && value > 0)
                v.push_back(RegCase{ value, REG_DWORD, f });
        }
    }
    return v;
}

void PrintTo(const RegCase &c, std::ostream *os) { *os << CaseName(c); }

class AnySetting : public InProcess, public ::testing::WithParamInterface<RegCase> {};

TEST_P(AnySetting, LoadsShowsAndSavesByTheStoreRules)
{
    const RegCase &c = GetParam();
    const Form &f = c.form;
    const char *name = kValueNames[c.value];
    StoreAll(StoredAssign(), kStoredSwitches);
    if (f.kind == kMissing) {
        ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyValueA(HKEY_CURRENT_USER, kSettingsKey, name));
    } else if (f.kind == kNumber) {
        kit::WriteRegDword(name, f.number);
    } else {
        // One byte more, not 0: for a string type without its closing NUL
        // the platform would otherwise count one in.
        Bytes data = Pattern(f.size);
        data.push_back(0x7F);
        kit::WriteRegRaw(name, c.type, data.data(), f.size);
        const Stored s = Read(name);
        ASSERT_TRUE(s.exists);
        ASSERT_EQ(c.type, s.type);
        ASSERT_EQ(Pattern(f.size), s.data) << "the value was not stored as meant";
    }
    const std::string before = kit::SettingsSnapshot();

    // What the object must hold, and what each list must show.
    Bytes wantAssign = StoredAssign();
    std::vector<int> wantShown(kStoredShown, kStoredShown + kAssignCount);
    DWORD wantSwitch[kSwitchCount];
    std::memcpy(wantSwitch, kStoredSwitches, sizeof wantSwitch);
    if (c.value == 0 && f.defaulted) {
        wantAssign.assign(kDefaultAssign, kDefaultAssign + kAssignCount);
        wantShown.assign(kDefaultShown, kDefaultShown + kAssignCount);
    } else if (c.value == 0) {
        wantAssign = Pattern(f.taken);
        wantAssign.resize(kAssignCount, 0);
        for (int k = 0; k < kAssignCount; ++k)
            wantShown[k] = static_cast<DWORD>(k) < f.taken ? kPattern[k % kPatternLength].shown : 0;
    } else {
        wantSwitch[c.value - 1] = f.defaulted ? kSwitchDefaults[c.value - 1] : f.read;
    }

    ASSERT_NO_FATAL_FAILURE(OpenClean(SW_HIDE));
    CHozaDialog &d = *g_pDialog;

    EXPECT_EQ(wantAssign, ObjectAssign());
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(wantSwitch[i], d.m_Settings[i]) << kSwitchNames[i];
    EXPECT_FALSE(d.m_bModified);

    // Start-up writes only a default, in the value's own type and size.
    if (!f.defaulted) {
        EXPECT_EQ(before, kit::SettingsSnapshot()) << "a readable value was rewritten at start-up";
    } else {
        EXPECT_EQ(c.value == 0 ? AsBinary(wantAssign) : AsDword(wantSwitch[c.value - 1]), Read(name));
        for (int v = 0; v <= kSwitchCount; ++v) {
            if (v != c.value) {
                EXPECT_EQ(v == 0 ? AsBinary(StoredAssign()) : AsDword(kStoredSwitches[v - 1]), Read(kValueNames[v]))
                    << kValueNames[v];
            }
        }
    }

    // The controls show exactly that: a check for any switch but 0, the
    // list entry of each byte, and no entry for a byte off the list.
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(wantSwitch[i] ? BST_CHECKED : BST_UNCHECKED, SendMessageW(d.m_hCheck[i], BM_GETCHECK, 0, 0))
            << kSwitchNames[i];
    for (int k = 0; k < kAssignCount; ++k) {
        EXPECT_EQ(wantShown[k] >= 0 ? static_cast<LRESULT>(wantShown[k]) : CB_ERR,
                  SendMessageW(d.m_hCombo[k], CB_GETCURSEL, 0, 0))
            << "list " << k << ", byte " << static_cast<int>(wantAssign[k]);
    }

    // A save afterwards stores every value in its own type and size.
    EXPECT_EQ(1, SaveSettings());
    EXPECT_EQ(AsBinary(wantAssign), Read(kValueNames[0]));
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(AsDword(wantSwitch[i]), Read(kSwitchNames[i])) << kSwitchNames[i];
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
            EXPECT_EQ(AsBinary(written ? edited : StoredAssign()), Read(kValueNames[0]));
        else
            EXPECT_EQ(AsDword(written ? editedSwitches[v - 1] : kStoredSwitches[v - 1]), Read(kValueNames[v]));
    }

    // Nothing of the edits is lost: the next save stores them all.
    if (!f.viaClose) {
        SendMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(kIdApply, BN_CLICKED), 0);
        EXPECT_FALSE(d.m_bModified);
        EXPECT_EQ(AsBinary(edited), Read(kValueNames[0]));
        for (int i = 0; i < kSwitchCount; ++i)
            EXPECT_EQ(AsDword(editedSwitches[i]), Read(kSwitchNames[i])) << kSwitchNames[i];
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
