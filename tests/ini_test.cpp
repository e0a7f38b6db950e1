// hoza.ini's reading: the launcher's own against the profile call, which
// it follows, on code page 932; the encodings; other keys than the title.
#include <gtest/gtest.h>

#include "../src/state/Title.h"
#include "Contract.h"
#include "Scratch.h"
#include "Text.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using kit::Wide;

// A one-byte string holding NUL. A literal with "\0" would end there, so cases append this to put
// NULs inside file contents.
const std::string kNul(1, '\0');

// Joins n copies of s; n of 0 gives an empty string. For example, Repeat("\x90\x58", 150) gives
// 300 bytes, which are 150 double-byte characters.
std::string Repeat(const std::string &s, int n)
{
    std::string out;
    while (n--)
        out += s;
    return out;
}

// Bytes as C escapes, for a failure's message.
std::string Escaped(const std::string &bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        char hex[8];
        // Printable ASCII other than backslash is kept as is. A backslash is escaped so that a
        // real backslash can't pass for an escape: byte 0x1A becomes \x1A, while 'v' stays v.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // Four characters and the terminator fit the 8-byte buffer.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// Each test gets a temporary directory and a counter for fresh file names.
class IniFile : public ::testing::Test {
protected:
    // The file's title through the profile call and through the own reading.
    void BothTitles(const std::string &content, std::wstring *byCall, std::wstring *own)
    {
        // Each call writes a new file (t0.ini, t1.ini, …), so no case reads another's file.
        const std::string path = m_dir.File("t" + std::to_string(m_next++) + ".ini", content);
        CIniFile ini;
        ASSERT_EQ(1, OpenIniFile(path.c_str(), ini));
        ASSERT_TRUE(ini.m_bTitleByCall) << "not read as a small code page 932 file: " << Escaped(content);
        wchar_t title[TITLE_BUFFER];
        // Both readings use the same opened CIniFile. The first goes through the profile call,
        // because the flag was asserted true. Clearing the flag then forces the own reading of the
        // same file.
        ReadTitle(ini, contract::kDefaultTitle, title);
        *byCall = title;
        ini.m_bTitleByCall = false;
        ReadTitle(ini, contract::kDefaultTitle, title);
        *own = title;
        CloseIniFile(ini);
        // The file is removed once read, so the directory holds at most one case's file.
        DeleteFileA(path.c_str());
    }

    void SetUp() override
    {
        // Runs only where the system's ANSI code page is 932.
        if (GetACP() != 932)
            GTEST_SKIP() << "the profile call reads code page 932 only where it is the system's";
    }

    kit::TempDir m_dir;
    int m_next = 0;
};

// The rules that the own reading follows, as the call keeps them, each
// case its title; every one is also read through the call.
TEST_F(IniFile, OwnReadingFollowsTheProfileCall)
{
    const std::wstring byDefault = contract::kDefaultTitle;
    const std::string app = "[Application]\n";
    const struct {
        const char *name;
        std::string content;
        std::wstring title;
    } cases[] = {
        // Blanks are tab to CR, Ctrl+Z and space; no other control byte.
        { "control byte before the key", app + "\x01Title=v\n", byDefault },
        { "control bytes round the value", app + "Title=\x01v\x1F\n", L"\x01v\x1F" },
        { "Ctrl+Z and tabs trimmed", app + "\x1A\tTitle\x0B=\x0C v\x1A\n", L"v" },
        { "ideographic space kept", app + "Title=\x81\x40v\x81\x40\n", L"\x3000v\x3000" },
        { "blanks inside kept", app + "Title=  v  w  \n", L"v  w" },
        // A section is "[" to the last "]", named without the blanks inside.
        { "blanks inside the header", "[ Application\t]\nTitle=v\n", L"v" },
        { "blank before the header's end", "[Application ]\nTitle=v\n", L"v" },
        { "Ctrl+Z inside the header", "[\x1A" "Application\x1A]\nTitle=v\n", L"v" },
        { "control byte inside the header", "[\x01" "Application]\nTitle=v\n", byDefault },
        { "a second ]", "[Application]]\nTitle=v\n", byDefault },
        { "text after the last ]", "[Application] ; x\nTitle=v\n", L"v" },
        { "] after the text", "[Application]x]\nTitle=v\n", byDefault },
        { "header without ]", "[Other]\n[Application\nTitle=v\n", byDefault },
        { "lone [ in the section", app + "[\nTitle=v\n", L"v" },
        { "empty header", app + "[]\nTitle=v\n", byDefault },
        { "text before [", "x[Application]\nTitle=v\n", byDefault },
        { "second section of the name", app + "Name=x\n[Other]\n" + app + "Title=v\n", byDefault },
        // Keys: the first line of the name; one without "=" ends the search.
        { "key without =", app + "Title\nTitle=v\n", byDefault },
        { "longer key without =", app + "Titlex\nTitle=v\n", L"v" },
        { "first of two", app + "Title=a\nTitle=b\n", L"a" },
        { "comment", app + ";Title=c\nTitle=v\n", L"v" },
        { "second =", app + "Title==v\n", L"=v" },
        { "outside any section", "Title=v\n" + app, byDefault },
        // Quotes: a pair taken off, the blanks inside kept; at the limit the
        // call takes the last character copied instead of the quote it cut.
        { "quotes with blanks", app + "Title= \" v \" \n", L" v " },
        { "inner quote", app + "Title=\"a\"b\"\n", L"a\"b" },
        { "only quotes", app + "Title=\"\"\n", L"" },
        { "one quote", app + "Title=\"\n", L"\"" },
        { "quoted 255", app + "Title=\"" + std::string(255, 'x') + "\"\n", std::wstring(255, L'x') },
        { "quoted 256", app + "Title=\"" + std::string(256, 'x') + "\"\n", std::wstring(256, L'x') },
        { "quoted 257", app + "Title=\"" + std::string(257, 'x') + "\"\n", std::wstring(256, L'x') },
        { "quoted 258", app + "Title=\"" + std::string(258, 'x') + "\"\n", std::wstring(257, L'x') },
        { "single-quoted 257", app + "Title='" + std::string(257, 'x') + "'\n", std::wstring(256, L'x') },
        // NUL ends a name or a value, not its line.
        { "NUL in the value", app + "Title=ab" + kNul + "cd\n", L"ab" },
        { "blank before a NUL", app + "Title=ab " + kNul + "cd\n", L"ab " },
        { "NUL before =", app + "Title" + kNul + "=v\n", L"v" },
        { "blank and NUL before =", app + "Title " + kNul + "=v\n", byDefault },
        { "NUL in the key", app + "Ti" + kNul + "tle=ab\nTitle=x\n", L"x" },
        { "NUL first", app + kNul + "Title=v\n", byDefault },
        { "NUL in the header", "[Application" + kNul + "]\nTitle=v\n", L"v" },
        { "NUL starts the file", kNul + app + "Title=v\n", byDefault },
        // A lead byte takes the byte after it, a line end too.
        { "lead byte before LF", app + "Title=ab\x81\nOther=1\n", L"ab\x30FBOther=1" },
        { "lead byte before CR", app + "Title=ab\x81\rOther=1\n", L"ab\x30FBOther=1" },
        { "lead byte before CR LF", app + "Title=ab\x81\r\nOther=1\n", L"ab\x30FB" },
        { "lead byte at the end", app + "Title=ab\x81", L"ab\x30FB" },
        { "lead byte before NUL", app + "Title=a\x81" + kNul + "b\n", L"a\x30FB" },
        { "lead byte takes =", app + "Title\x81=v\nTitle=w\n", L"w" },
        { "lead byte takes ]", "[Application\x81]\nTitle=v\n", byDefault },
        { "lead byte after the header", "[Application]\x81\nTitle=v\n", byDefault },
        { "bytes no character has", app + "Title=a\xA0\xFD\xFE\xFF" "b\n", Wide("a\xA0\xFD\xFE\xFF" "b", 932) },
        // The cut: 257 bytes, whole characters.
        { "150 kanji", app + "Title=" + Repeat("\x90\x58", 150) + "\n", std::wstring(128, L'森') },
        { "x and 150 kanji", app + "Title=x" + Repeat("\x90\x58", 150) + "\n", L"x" + std::wstring(128, L'森') },
        { "quoted kanji", app + "Title=\"" + Repeat("\x90\x58", 150) + "\"\n", std::wstring(128, L'森') },
        { "CR alone", "[Application]\rTitle=v\r", L"v" },
        { "mark inside", app + "Title=\x90\x58\xEF\xBB\xBF" "b\n", Wide("\x90\x58\xEF\xBB\xBF" "b", 932) },
    };
    // The call is checked against the table and the own reading against the call. A wrong table
    // entry therefore fails only the first check, while a difference between the two readings
    // fails the second.
    for (const auto &c : cases) {
        std::wstring byCall, own;
        ASSERT_NO_FATAL_FAILURE(BothTitles(c.content, &byCall, &own)) << c.name;
        EXPECT_EQ(c.title, byCall) << c.name << ": the call";
        EXPECT_EQ(byCall, own) << c.name << ": " << Escaped(c.content);
    }
}

// Files from a small grammar, each number's the same on every run: headers, keys with
// and without "=", values of quotes, blanks, control bytes, NULs, lead
// bytes, marks and runs of 250 to 260 bytes, with every kind of line end.
std::string RandomIni(unsigned number)
{
    // Scatters the file number into a seed, so each number gives its own file, and the same one on
    // every run.
    unsigned x = number * 2654435761u + 1;
    auto pick = [&x](unsigned n) {
        // A linear congruential step. Its low bits repeat with short periods, so pick uses bit 16
        // and up before taking the remainder.
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    // Some entries hold NUL bytes, such as "[App\0lication]" and "Ti\0tle". They are appended by
    // length, because strlen would stop at the NUL.
    static const char *const headers[] = { "[Application]", "[ Application ]", "[application\t]", "[Application]x",
                                           "[Application]]", "[Other]", "[App\0lication]", "[Application", "[]",
                                           "[\x1A" "APPLICATION]", "[Application\x81]", "\x81[Application]" };
    // Each size must equal its entry's byte count: "[Application]" is 13 and "[App\0lication]" is
    // 14.
    static const size_t headerSizes[] = { 13, 15, 14, 14, 14, 7, 14, 12, 2, 14, 14, 14 };
    static const char *const keys[] = { "Title", "TITLE", " Title", "Title\t", "Title\x01", "Ti\0tle", "Title\0",
                                        ";Title", "Titl", "Title\x81", "\x1ATitle", "Name" };
    static const size_t keySizes[] = { 5, 5, 6, 6, 6, 6, 6, 6, 4, 6, 6, 4 };
    // The empty separator makes a key without "=", and "=\0" puts a NUL right after it.
    static const char *const seps[] = { "=", " = ", "", "==", "\t=\x1A", "=\0" };
    static const size_t sepSizes[] = { 1, 3, 0, 2, 3, 2 };
    // The empty end joins this line to the next, and "\x81\n" puts a lead byte before LF.
    static const char *const ends[] = { "\r\n", "\n", "\r", "", "\n\n", "\x81\n" };
    static const char *const bits[] = { "\"", "'", " ", "\t", "\x1A", "\x0B", "\x01", "\x1F", "\x7F", "\x81",
                                         "\x90\x58", "\xB1", "\x81\x40", "\xA0", "\xFD", "\xEF\xBB\xBF", "a", "]",
                                         "[", "=" };
    std::string s;
    // Each file has 1 to 6 lines.
    const unsigned lines = 1 + pick(6);
    for (unsigned i = 0; i < lines; ++i) {
        // kind 0 gives a plain "[Application]" and kinds 1 to 2 a random header. Kinds 3 to 5 give
        // the plain key "Title" and 6 to 9 a random key, so most files have the section and key in
        // some form.
        const unsigned kind = pick(10);
        if (kind < 3) {
            const unsigned h = kind == 0 ? 0 : pick(12);
            s.append(headers[h], headerSizes[h]);
        } else {
            const unsigned k = kind < 6 ? 0 : pick(12);
            s.append(keys[k], keySizes[k]);
            // Three times in four the separator is a plain "=". Otherwise it is any of the six.
            const unsigned e = pick(4) ? 0 : pick(6);
            s.append(seps[e], sepSizes[e]);
            // A value has 0 to 4 pieces.
            for (unsigned n = pick(5); n; --n) {
                // Values 0 to 19 give one of the bits, with bits[6] swapped for a NUL half the
                // time. Values 20 to 21 give a run of 250 to 260 'x'. Values 22 to 23 give 124 to
                // 129 double-byte characters (248 to 258 bytes), sometimes plus 'y', so cuts land
                // on either side of a character.
                const unsigned b = pick(24);
                if (b < 20)
                    s += b == 6 && pick(2) ? kNul : bits[b];
                else if (b < 22)
                    s += std::string(250 + pick(11), 'x');
                else
                    s += Repeat("\x90\x58", 124 + pick(6)) + std::string(pick(2), 'y');
            }
        }
        // Every line, a header too, gets one of the six ends.
        s += ends[pick(6)];
    }
    return s;
}

TEST_F(IniFile, OwnReadingEqualsTheCallOnRandomFiles)
{
    int compared = 0;
    for (unsigned number = 1; number <= 600; ++number) {
        const std::string content = RandomIni(number);
        // The same name is overwritten each round. This file only tells whether the content is
        // read as code page 932, and BothTitles then writes its own copy.
        const std::string path = m_dir.File("r.ini", content);
        CIniFile ini;
        ASSERT_EQ(1, OpenIniFile(path.c_str(), ini));
        const bool cp932 = ini.m_bTitleByCall;
        CloseIniFile(ini);
        if (!cp932) // valid UTF-8 by chance
            continue;
        std::wstring byCall, own;
        ASSERT_NO_FATAL_FAILURE(BothTitles(content, &byCall, &own));
        EXPECT_EQ(byCall, own) << "file " << number << ": " << Escaped(content);
        ++compared;
    }
    // At least 500 of the 600 files must really be compared, so skipping can't make the test pass.
    EXPECT_GT(compared, 500) << "most random files are code page 932";
}

// ------------------------------------------------------------ encodings

std::string Utf16(const std::wstring &text, bool bigEndian)
{
    // A byte order mark, then two bytes for each wchar_t. For example, L'A' (0x41) is 41 00 in
    // little endian, and an emoji's two surrogates are written one after the other.
    std::string s = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t c : text) {
        const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>((c >> 8) & 0xFF);
        s += bigEndian ? std::string{ hi, lo } : std::string{ lo, hi };
    }
    return s;
}

// One encoding for the whole file, from all its bytes, also those past
// the part that is kept; the value read in it.
TEST(IniEncoding, DecidedOnceFromTheWholeFile)
{
    kit::TempDir dir;
    // Seven MiB of comment bytes push the bytes after them past the part that is kept.
    const std::string past(7 * 1024 * 1024, ';');
    const std::string utf8Title = u8"[Application]\r\nTitle=森\r\n";
    const struct {
        const char *name;
        std::string content;
        int encoding;
        std::wstring title;
    } cases[] = {
        { "ASCII only", "[Application]\r\nTitle=v\r\n", INI_CP932, L"v" },
        { "UTF-8 without the mark", utf8Title, INI_UTF8, L"森" },
        { "UTF-8 with the mark", "\xEF\xBB\xBF" + utf8Title, INI_UTF8, L"森" },
        { "UTF-8, a kanji of code page 932 elsewhere", utf8Title + "; \x90\x58\r\n", INI_CP932, Wide("\xE6\xA3\xAE", 932) },
        { "UTF-8, a bad byte past the kept part", utf8Title + past + "\r\n\x81", INI_CP932,
          Wide("\xE6\xA3\xAE", 932) },
        { "UTF-8, the title past the kept part", "; \xE6\xA3\xAE\r\n" + past + "\r\n" + utf8Title, INI_UTF8,
          contract::kDefaultTitle },
        { "UTF-8 cut short", "[Application]\r\nTitle=\xE6\xA3", INI_CP932, Wide("\xE6\xA3", 932) },
        { "overlong UTF-8", "[Application]\r\nTitle=\xC0\xAF", INI_CP932, Wide("\xC0\xAF", 932) },
        { "UTF-16 LE", Utf16(L"[Application]\r\nTitle=〜😀\r\n", false), INI_UTF16, L"〜😀" },
        { "UTF-16 BE", Utf16(L"[Application]\r\nTitle=〜😀\r\n", true), INI_UTF16, L"〜😀" },
        { "UTF-16 past the call's size", Utf16(L"[Application]\r\nTitle=〜😀\r\n;" + std::wstring(600000, L'x'), false),
          INI_UTF16, L"〜😀" },
    };
    // Every case rewrites e.ini and opens it afresh.
    for (const auto &c : cases) {
        const std::string path = dir.File("e.ini", c.content);
        CIniFile ini;
        ASSERT_EQ(1, OpenIniFile(path.c_str(), ini)) << c.name;
        EXPECT_EQ(c.encoding, ini.m_nEncoding) << c.name;
        wchar_t title[TITLE_BUFFER];
        ReadTitle(ini, contract::kDefaultTitle, title);
        EXPECT_EQ(c.title, title) << c.name;
        CloseIniFile(ini);
    }
}

// --------------------------------------------------------- other keys

// Any key of any section, from the one reading; values far longer than a
// title, cut at the size asked for on a character's end.
TEST(IniValue, ServesAnyKeyFromOneReading)
{
    kit::TempDir dir;
    // "長い" is 2 UTF-16 units, the x's 5000 and 😀 a surrogate pair of 2, which makes 5004 units.
    const std::wstring longText = L"長い" + std::wstring(5000, L'x') + L"😀";
    // Section and key names are matched without regard to case, as the "texts" and "START" cases
    // show.
    const std::string content = u8"[Application]\r\nTitle=題\r\nLanguage = en \r\n[Texts]\r\nStart=\"開始\"\r\n"
                                u8"Long=長い" + std::string(5000, 'x') + u8"😀\r\nEmpty=\r\nNoValue\r\n";
    const std::string path = dir.File("hoza.ini", content);
    CIniFile ini;
    ASSERT_EQ(1, OpenIniFile(path.c_str(), ini));
    // The file goes away: nothing is read from it again.
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    // outChars counts the terminator. With 5004, room is left for 5003 units, but the 5003rd would
    // be the first half of 😀's pair, so 5002 are returned. With 1 only the terminator fits, giving
    // 0. The result is -1 for a missing section or key, or a line without "=", and 0 for an empty
    // value.
    const struct {
        const char *section, *key;
        int outChars;
        int result;
        std::wstring value;
    } cases[] = {
        { "Application", "Language", 16, 2, L"en" },
        { "texts", "START", 16, 2, L"開始" },
        { "Texts", "Long", 8000, 5004, longText },
        { "Texts", "Long", 5004, 5002, longText.substr(0, 5002) }, // not half the pair
        { "Texts", "Long", 5, 4, longText.substr(0, 4) },
        { "Texts", "Empty", 16, 0, L"" },
        { "Texts", "NoValue", 16, -1, L"" },
        { "Texts", "Missing", 16, -1, L"" },
        { "Missing", "Start", 16, -1, L"" },
        { "Texts", "Start", 1, 0, L"" },
    };
    for (const auto &c : cases) {
        // One unit more than outChars, filled with '#', so a unit ReadIniValue did not write shows
        // as '#' in the compared value.
        std::vector<wchar_t> out(c.outChars + 1, L'#');
        const int n = ReadIniValue(ini, c.section, c.key, out.data(), c.outChars);
        EXPECT_EQ(c.result, n) << c.section << " " << c.key << " " << c.outChars;
        EXPECT_EQ(c.value, std::wstring(out.data())) << c.section << " " << c.key << " " << c.outChars;
    }
    CloseIniFile(ini);
}

TEST(IniValue, NoFileHasNoKeys)
{
    CIniFile ini;
    // A null path opens nothing but leaves ini usable: every key reads as -1.
    EXPECT_EQ(0, OpenIniFile(0, ini));
    wchar_t out[8];
    EXPECT_EQ(-1, ReadIniValue(ini, "Application", "Title", out, 8));
    EXPECT_EQ(0, OpenIniFile("Z:\\no\\such\\hoza.ini", ini));
    wchar_t title[TITLE_BUFFER];
    // With no file open, ReadTitle gives the default it is handed.
    ReadTitle(ini, L"Default", title);
    EXPECT_EQ(std::wstring(L"Default"), title);
    // Closing an ini whose opening failed is expected to be allowed.
    CloseIniFile(ini);
}

} // namespace
