// The settings store's rules as one table of stored forms: each of the five
// values missing, or stored as its own type and as others, with every size
// that a rule turns on, and each switch as numbers. Run at two levels, as
// each sees what the other cannot: state_test loads through the store
// alone and counts its registry writes (a value written again with its own
// bytes leaves the same snapshot); hostile_test starts the window on it and
// reads what the controls show.
#ifndef HOZA_TESTS_SETTINGCASES_H
#define HOZA_TESTS_SETTINGCASES_H

#include <gtest/gtest.h>

#include "Contract.h"
#include "Scratch.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace kit {

typedef std::vector<unsigned char> Bytes;

// Stored before each case: unlike the defaults, so a value defaulted that
// should have been kept, or overwritten that should not, shows. Beside it
// the list position that each byte shows.
const unsigned char kStoredAssign[contract::kAssignCount] = {
    18, 17, 16, 15, 14, 13, 12, 11, 0, 18, 17, 16, 15, 14, 13, 12, 11, 0, 18, 17, 16, 15, 14, 13, 12
};
const int kStoredShown[contract::kAssignCount] = { 8, 7, 6, 5, 4, 3, 2, 1, 0, 8, 7, 6, 5, 4, 3, 2, 1, 0,
                                                   8, 7, 6, 5, 4, 3, 2 };
const DWORD kStoredSwitches[contract::kSwitchCount] = { 1, 0, 0, 1 };
// The defaults as the lists show them.
const int kDefaultShown[contract::kAssignCount] = { 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 3, 3, 2,
                                                    2, 1, 1, 2, 3, 0, 0, 4, 5, 6, 7, 8 };

inline Bytes StoredAssign() { return Bytes(kStoredAssign, kStoredAssign + contract::kAssignCount); }

// All five values, each in its own type and size.
inline void StoreAll(const Bytes &assign, const DWORD (&switches)[contract::kSwitchCount])
{
    WriteRegRaw(contract::kValueNames[0], REG_BINARY, assign.data(), static_cast<DWORD>(assign.size()));
    for (int i = 0; i < contract::kSwitchCount; ++i)
        WriteRegDword(contract::kSwitchNames[i], switches[i]);
}

// A value as stored: its type and bytes as the ANSI calls see them.
struct Stored {
    bool exists;
    DWORD type;
    Bytes data;
    bool operator==(const Stored &o) const { return exists == o.exists && type == o.type && data == o.data; }
};

inline std::ostream &operator<<(std::ostream &os, const Stored &s)
{
    if (!s.exists)
        return os << "<missing>";
    os << "type " << s.type << ", " << s.data.size() << " bytes:";
    for (size_t i = 0; i < s.data.size() && i < 32; ++i)
        os << ' ' << static_cast<int>(s.data[i]);
    return os;
}

// Read as the store reads it (RegGetValue would end a string type with a
// NUL that is not stored).
inline Stored ReadStored(const char *name)
{
    Stored s = { false, 0, Bytes() };
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, contract::kSettingsKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return s;
    Bytes buf(4096);
    DWORD size = static_cast<DWORD>(buf.size());
    s.exists = RegQueryValueExA(h, name, 0, &s.type, buf.data(), &size) == ERROR_SUCCESS;
    RegCloseKey(h);
    if (s.exists)
        s.data.assign(buf.begin(), buf.begin() + size);
    return s;
}

inline Stored AsBinary(const Bytes &b) { return Stored{ true, REG_BINARY, b }; }

inline Stored AsDword(DWORD v)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(&v);
    return Stored{ true, REG_DWORD, Bytes(p, p + 4) };
}

// The bytes of a value under test, over and over: all below 0x80, so that
// the string types keep them one for one through the ANSI calls; the first
// two are not 0, so a switch read as more than its first byte shows. Beside
// each, the list position it shows (-1: none).
const struct {
    unsigned char byte;
    int shown;
} kPattern[] = { { 18, 8 },  { 11, 1 },  { 0, 0 },   { 5, -1 },  { 10, 0 },  { 19, -1 }, { 127, -1 },
                 { 14, 4 },  { 13, 3 },  { 1, -1 },  { 17, 7 },  { 12, 2 },  { 9, -1 },  { 16, 6 },
                 { 15, 5 },  { 65, -1 }, { 90, -1 }, { 92, -1 }, { 126, -1 } };
const size_t kPatternLength = sizeof kPattern / sizeof kPattern[0];

inline Bytes Pattern(size_t n)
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
    bool withNul;   // the last of the bytes is 0, as a string is stored with its closing NUL
};

// Crossed with every value and the types RegCases() names.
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
    { kNumber,        4, 0x12345600, false,      0,     0 },
    { kNumber,        4, 0xFFFFFF02, false,      0,     2 },
    { kNumber,        4, 0xFFFFFFFF, false,      0,   255 },
};

struct RegCase {
    int value; // into kValueNames
    DWORD type;
    Form form;
};

// Stored as one value and one type only: sizes between the limits, a
// string as a registry editor stores it, and switches stored as bytes.
const RegCase kSingleCases[] = {
    { 0, REG_BINARY,   { kPatternBytes,   30, 0, false, 25,  0 } },
    { 0, REG_MULTI_SZ, { kPatternBytes,  400, 0, true,   0,  0 } },
    { 0, REG_BINARY,   { kPatternBytes, 1000, 0, true,   0,  0 } },
    { 0, REG_SZ,       { kPatternBytes,   31, 0, false, 25,  0, true } },
    { 2, REG_BINARY,   { kPatternBytes,    0, 0, false,  0,  0 } },
    { 3, REG_BINARY,   { kPatternBytes,    2, 0, false,  0, 18 } },
};

// What a case stores, byte for byte.
inline Bytes FormBytes(const Form &f)
{
    Bytes b = Pattern(f.size);
    if (f.withNul && !b.empty())
        b.back() = 0;
    return b;
}

inline const char *TypeName(DWORD t)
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

inline std::string CaseName(const RegCase &c)
{
    char s[96];
    if (c.form.kind == kMissing)
        std::sprintf(s, "%s_missing", contract::kValueNames[c.value]);
    else if (c.form.kind == kNumber)
        std::sprintf(s, "%s_is_%lu", contract::kValueNames[c.value], static_cast<unsigned long>(c.form.number));
    else
        std::sprintf(s, "%s_%s_%lu_bytes%s", contract::kValueNames[c.value], TypeName(c.type),
                     static_cast<unsigned long>(c.form.size), c.form.withNul ? "_with_NUL" : "");
    return s;
}

inline void PrintTo(const RegCase &c, std::ostream *os) { *os << CaseName(c); }

// Every value missing, then stored as its own type, as two string types and
// as no type with each number of pattern bytes; each switch also as
// numbers; then the single cases.
inline std::vector<RegCase> RegCases()
{
    std::vector<RegCase> v;
    for (int value = 0; value <= contract::kSwitchCount; ++value) {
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
    v.insert(v.end(), kSingleCases, kSingleCases + sizeof kSingleCases / sizeof kSingleCases[0]);
    return v;
}

// The others stored as kStoredAssign and kStoredSwitches; then this case's
// value as the case says, checked to be stored as meant.
inline void StoreCase(const RegCase &c)
{
    const Form &f = c.form;
    const char *name = contract::kValueNames[c.value];
    StoreAll(StoredAssign(), kStoredSwitches);
    if (f.kind == kMissing) {
        ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyValueA(HKEY_CURRENT_USER, contract::kSettingsKey, name));
    } else if (f.kind == kNumber) {
        WriteRegDword(name, f.number);
    } else {
        // One byte more, not 0: for a string type without its closing NUL
        // the platform would otherwise count one in.
        Bytes data = FormBytes(f);
        data.push_back(0x7F);
        WriteRegRaw(name, c.type, data.data(), f.size);
        const Stored s = ReadStored(name);
        ASSERT_TRUE(s.exists);
        ASSERT_EQ(c.type, s.type);
        ASSERT_EQ(FormBytes(f), s.data) << "the value was not stored as meant";
    }
}

// What the object must hold after the start, and what each list shows.
struct Loaded {
    Bytes assign;
    std::vector<int> shown;
    DWORD switches[contract::kSwitchCount];
};

inline Loaded LoadedFrom(const RegCase &c)
{
    const Form &f = c.form;
    Loaded w;
    w.assign = StoredAssign();
    w.shown.assign(kStoredShown, kStoredShown + contract::kAssignCount);
    std::memcpy(w.switches, kStoredSwitches, sizeof w.switches);
    if (c.value == 0 && f.defaulted) {
        w.assign.assign(contract::kDefaultAssign, contract::kDefaultAssign + contract::kAssignCount);
        w.shown.assign(kDefaultShown, kDefaultShown + contract::kAssignCount);
    } else if (c.value == 0) {
        w.assign = FormBytes(f);
        w.assign.resize(f.taken);
        w.assign.resize(contract::kAssignCount, 0);
        for (int k = 0; k < contract::kAssignCount; ++k)
            w.shown[k] = static_cast<DWORD>(k) < f.taken ? kPattern[k % kPatternLength].shown : 0;
    } else {
        w.switches[c.value - 1] = f.defaulted ? contract::kSwitchDefaults[c.value - 1] : f.read;
    }
    return w;
}

// The start-up writes only a default, in the value's own type and size: a
// readable value is left as stored, the others are untouched.
inline void ExpectOnlyADefaultWritten(const RegCase &c, const Loaded &w, const std::string &before)
{
    if (!c.form.defaulted) {
        EXPECT_EQ(before, SettingsSnapshot()) << "a readable value was rewritten at start-up";
        return;
    }
    const char *name = contract::kValueNames[c.value];
    EXPECT_EQ(c.value == 0 ? AsBinary(w.assign) : AsDword(w.switches[c.value - 1]), ReadStored(name));
    for (int v = 0; v <= contract::kSwitchCount; ++v) {
        if (v != c.value) {
            EXPECT_EQ(v == 0 ? AsBinary(StoredAssign()) : AsDword(kStoredSwitches[v - 1]),
                      ReadStored(contract::kValueNames[v]))
                << contract::kValueNames[v];
        }
    }
}

// After a save: every value in its own type and size, as loaded.
inline void ExpectSavedAsLoaded(const Loaded &w)
{
    EXPECT_EQ(AsBinary(w.assign), ReadStored(contract::kValueNames[0]));
    for (int i = 0; i < contract::kSwitchCount; ++i)
        EXPECT_EQ(AsDword(w.switches[i]), ReadStored(contract::kSwitchNames[i])) << contract::kSwitchNames[i];
}

} // namespace kit

#endif
