// The window's title from hoza.ini, as one table: where the file lies, what
// it holds and in which encoding, and the title shown. Run at two levels:
// window_test builds the window in the test process, where a failure points
// at the title's code; e2e_shell_test starts Hoza.exe itself, the build
// that ships with its lean runtime, from WinMain on, in the folder it is
// started in.
#ifndef HOZA_TESTS_TITLECASES_H
#define HOZA_TESTS_TITLECASES_H

#include "Contract.h"

#include <ostream>
#include <string>
#include <vector>

namespace kit {

struct TitleCase {
    const char *name;
    const char *iniPath; // below the folder; null: no file
    std::string content; // narrow literals are code page 932 already, u8 ones UTF-8
    std::wstring title;
};

inline void PrintTo(const TitleCase &c, std::ostream *os) { *os << c.name; }

namespace titles {

inline std::string Repeat(const std::string &s, int n)
{
    std::string out;
    while (n--)
        out += s;
    return out;
}

// Fixed bytes of every value but '[', so no section can start.
inline std::string Garbage(size_t n)
{
    std::string s(n, '\0');
    unsigned x = 12345;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        char c = static_cast<char>(x >> 16);
        s[i] = c == '[' ? ']' : c;
    }
    return s;
}

// A section of comment lines, at least n bytes.
inline std::string Filler(size_t n)
{
    std::string line = "; " + std::string(97, 'x') + "\r\n";
    std::string s = "[Filler]\r\n";
    s.reserve(n + line.size());
    while (s.size() < n)
        s += line;
    return s;
}

inline std::string HugeIni() { return Filler(5 * 1024 * 1024) + "[Application]\r\nTitle=巨大なファイルの題名\r\n"; }

inline std::wstring Repeat16(const std::wstring &s, int n)
{
    std::wstring out;
    while (n--)
        out += s;
    return out;
}

inline std::string Utf16Ini(const std::wstring &text)
{
    std::string s = "\xFF\xFE";
    for (wchar_t c : text) {
        s += static_cast<char>(c & 0xFF);
        s += static_cast<char>((c >> 8) & 0xFF);
    }
    return s;
}

// n ASCII letters a to z over and over, from 'a' + first % 26 on.
inline std::string Letters(size_t first, size_t n)
{
    std::string s;
    for (size_t i = first; i < first + n; ++i)
        s += static_cast<char>('a' + i % 26);
    return s;
}

const char kUtf8Bom[] = "\xEF\xBB\xBF";

} // namespace titles

inline std::vector<TitleCase> TitleCases()
{
    using namespace titles;
    const std::wstring byDefault = contract::kDefaultTitle;
    // 長い題名 is 8 bytes in code page 932; letters fill the title to 300
    // bytes, of which the first 257 are shown.
    const std::string letters = Letters(8, 292);
    const std::string shownLetters = letters.substr(0, 257 - 8);
    return {
        { "NoFile", 0, "", byDefault },
        { "ThreeFoldersDown", "a\\b\\c\\hoza.ini", "[Other]\r\nTitle=x\r\n[Application]\r\nTitle=テスト用の題名\r\n",
          L"テスト用の題名" },
        { "UpperCaseName", "Data\\HOZA.INI", "[Application]\r\nTitle=大文字のファイル\r\n", L"大文字のファイル" },
        { "NoApplicationSection", "hoza.ini", "[Other]\r\nTitle=別の題名\r\n", byDefault },
        { "NoTitleKey", "hoza.ini", "[Application]\r\nCaption=x\r\nName=名前\r\n", byDefault },
        { "EmptyTitle", "hoza.ini", "[Application]\r\nTitle=\r\n", L"" },
        { "KeyOutsideAnySection", "hoza.ini", "Title=セクションなし\r\n[application2]\r\nTitle=違う\r\n", byDefault },
        { "FiveMegabytes", "hoza.ini", HugeIni(), L"巨大なファイルの題名" },
        { "BinaryGarbage", "hoza.ini", Garbage(64 * 1024), byDefault },
        { "LongTitleCut", "hoza.ini", "[Application]\r\nTitle=" + std::string(300, 'x') + "\r\n",
          std::wstring(257, L'x') },
        { "Cp932MixedLongCut", "hoza.ini", "[Application]\r\nTitle=長い題名" + letters + "\r\n",
          L"長い題名" + std::wstring(shownLetters.begin(), shownLetters.end()) },
        // Code page 932 as it always was, though UTF-8 could start it:
        // half-width katakana are UTF-8 lead and continuation bytes, and
        // 蟾 and あ start a valid three-byte sequence that the next byte
        // breaks. ASCII is read by the profile functions alone. The same
        // title in either encoding is cut alike.
        { "Cp932HalfWidth", "hoza.ini", "[Application]\r\nTitle=ﾃｽﾄ\r\n", L"ﾃｽﾄ" },
        { "Cp932ValidUtf8Start", "hoza.ini", "[Application]\r\nTitle=蟾あ\r\n", L"蟾あ" },
        // Second bytes that are ASCII: ア イ ウ エ オ end in A, C, E, G, I;
        // 表 and ソ in a backslash; ゾ in ']'; ー in '['.
        { "Cp932TrailBytes", "hoza.ini", "[Application]\r\nTitle=アイウエオ表ソゾーン\r\n", L"アイウエオ表ソゾーン" },
        { "QuotesTakenOff", "hoza.ini", "[Application]\r\nTitle=\"My Game\"\r\n", L"My Game" },
        { "Cp932LongCut", "hoza.ini", "[Application]\r\nTitle=x" + Repeat("森", 150) + "\r\n",
          L"x" + std::wstring(128, L'森') },
        // UTF-8 as Notepad saves it, without and with the byte-order mark.
        { "Utf8", "hoza.ini", u8"[Application]\r\nTitle=魔法の森の物語 - 起動メニュー\r\n",
          L"魔法の森の物語 - 起動メニュー" },
        { "Utf8Bom", "hoza.ini", kUtf8Bom + std::string(u8"[Application]\r\nTitle=ユーティーエフ８の題名\r\n"),
          L"ユーティーエフ８の題名" },
        { "Utf16Bom", "hoza.ini", Utf16Ini(L"[Application]\r\nTitle=ユニコードの題名\r\n"), L"ユニコードの題名" },
        { "Utf16OutsideCp932", "hoza.ini", Utf16Ini(L"[Application]\r\nTitle=〜♥😀한\r\n"), L"〜♥😀한" },
        // Quotes round the value are taken off, as the profile functions
        // take them off; unmatched ones stay.
        { "Utf8Quoted", "hoza.ini", u8"[Application]\r\nTitle=\"魔法の森\"\r\n", L"魔法の森" },
        { "Utf8SingleQuoted", "hoza.ini", u8"[Application]\r\nTitle='魔法の森'\r\n", L"魔法の森" },
        { "Utf8UnmatchedQuotes", "hoza.ini", u8"[Application]\r\nTitle=\"魔法の森'\r\n", L"\"魔法の森'" },
        { "Utf8HalfWidth", "hoza.ini", u8"[Application]\nTitle=ﾃｽﾄ\n", L"ﾃｽﾄ" },
        // Any character, with or without the mark, whatever the system's
        // code page: the wave dash as Mac editors give it, a heart, an
        // emoji, Hangul.
        { "Utf8OutsideCp932", "hoza.ini", u8"[Application]\nTitle=Café 〜星の伝説〜 ♥ 😀 한국어\n",
          L"Café 〜星の伝説〜 ♥ 😀 한국어" },
        { "Utf8BomOutsideCp932", "hoza.ini", kUtf8Bom + std::string(u8"[Application]\r\nTitle=〜♥😀한\r\n"),
          L"〜♥😀한" },
        // A header with blanks inside, as the profile functions take it, in
        // a UTF-8 file too.
        { "Utf8HeaderBlanks", "hoza.ini", u8"[ Application ]\r\nTitle=〜星の伝説〜\r\n", L"〜星の伝説〜" },
        // Found as the profile functions find it.
        { "Utf8AsProfile", "hoza.ini",
          u8"[Other]\nTitle=違う\n[APPLICATION]\n; Title=注釈\n  TITLE = 魔法の森  \nTitle=二つ目\n", L"魔法の森" },
        { "Utf8OnlyInSecondSection", "hoza.ini", u8"[Application]\nName=x\n[Application]\nTitle=魔法の森\n",
          byDefault },
        // The limit is in bytes of the title shown: 301 bytes of UTF-8 are
        // 201 in code page 932, all shown; 128 of 森 and the x are 257
        // bytes, and so are 257 half-width katakana.
        { "Utf8LongInCp932Bytes", "hoza.ini", u8"[Application]\r\nTitle=x" + Repeat(u8"森", 100) + "\r\n",
          L"x" + std::wstring(100, L'森') },
        { "Utf8LongCut", "hoza.ini", u8"[Application]\nTitle=x" + Repeat(u8"森", 300) + "\n",
          L"x" + std::wstring(128, L'森') },
        // The cut lands inside a double-byte character, which goes whole;
        // one that code page 932 lacks counts as two bytes, and a pair
        // of UTF-16 units is never parted.
        { "Cp932KanjiCut", "hoza.ini", "[Application]\r\nTitle=" + Repeat("森", 150) + "\r\n",
          std::wstring(128, L'森') },
        { "Utf8KanjiCut", "hoza.ini", u8"[Application]\r\nTitle=" + Repeat(u8"森", 150) + "\r\n",
          std::wstring(128, L'森') },
        { "Utf8EmojiCut", "hoza.ini", u8"[Application]\nTitle=xx" + Repeat(u8"😀", 130) + "\n",
          L"xx" + Repeat16(L"😀", 127) },
        { "Utf8HangulCut", "hoza.ini", u8"[Application]\nTitle=x" + Repeat(u8"한", 200) + "\n",
          L"x" + std::wstring(128, L'한') },
        // Half-width katakana that are valid UTF-8 on their own, in a code
        // page 932 file with kanji elsewhere: the file is code page 932.
        { "Cp932HalfWidthValidUtf8", "hoza.ini", "[Application]\r\nTitle=ﾅｲ ﾄｰﾙｽ\r\n; 森\r\n", L"ﾅｲ ﾄｰﾙｽ" },
        // Read as far as the last line end in its first 6 MB: a title past
        // that is not seen.
        { "TitlePastSixMegabytes", "hoza.ini", Filler(6 * 1024 * 1024) + "[Application]\r\nTitle=遠い題名\r\n",
          byDefault },
        { "Utf8HalfWidthLongCut", "hoza.ini", u8"[Application]\nTitle=" + Repeat(u8"ｱ", 300) + "\n",
          std::wstring(257, L'ｱ') },
    };
}

} // namespace kit

#endif
