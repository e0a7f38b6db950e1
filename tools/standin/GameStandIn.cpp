// Stands in for the game player: records how it was started, as an ANSI
// program such as the player sees it (its path and current directory from
// the ANSI calls), and which settings it would play with, then ends with 0. The record (Record.h) goes
// beside this program; when a file named show-record lies
// there too (the demo), it also shows those settings, laid out and named as
// the launcher's pages show them.
#include "Contract.h"
#include "Record.h"
#include "Text.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace contract;
using kit::Wide;
using record::Line;

// One byte of the assignment as its list shows it; anything that stores no
// item is no entry of the list.
std::wstring Assigned(const BYTE *assign, DWORD size, int index)
{
    if (static_cast<DWORD>(index) >= size)
        return L"(なし)";
    const BYTE v = assign[index];
    for (int p = 0; p < kItemCount; ++p) {
        if (kItemValues[p] == v)
            return kItems[p];
    }
    wchar_t text[16];
    std::swprintf(text, 16, L"? (%u)", v);
    return text;
}

// A switch as its check box on the General page: on or off, then its text.
std::wstring Switch(bool present, DWORD value, const wchar_t *label)
{
    std::wstring state = L"[オン]";
    if (!present) {
        state = L"[なし]";
    } else if (value == 0) {
        state = L"[オフ]";
    } else if (value != 1) {
        wchar_t text[32];
        std::swprintf(text, 32, L"[オン (%lu)]", value);
        state = text;
    }
    return state + L" " + label;
}

typedef std::vector<std::vector<std::wstring> > Table;

// Rows of cells in columns that line up in the box, which draws its text in
// the message font, a tab going on to the next multiple of eight average
// character widths: every cell of a column starts at the same tab stop, the
// first one past the widest cell before it and two spaces.
std::wstring Columns(const Table &rows)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HDC dc = GetDC(0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm = {};
    GetTextMetricsW(dc, &tm);
    const int stop = (std::max)(1, 8 * static_cast<int>(tm.tmAveCharWidth));
    auto width = [&](const std::wstring &s) {
        SIZE size = {};
        GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
        return static_cast<int>(size.cx);
    };

    // The tab stop that each column starts at.
    std::vector<int> start(1, 0);
    for (size_t col = 0;; ++col) {
        int end = -1;
        for (const auto &row : rows) {
            if (col + 1 < row.size())
                end = (std::max)(end, start[col] * stop + width(row[col] + L"  "));
        }
        if (end < 0)
            break;
        start.push_back(end / stop + 1);
    }

    std::wstring text;
    for (const auto &row : rows) {
        for (size_t col = 0; col < row.size(); ++col) {
            text += row[col];
            if (col + 1 < row.size()) {
                const int at = (start[col] * stop + width(row[col])) / stop;
                text.append(static_cast<size_t>(start[col + 1] - at), L'\t');
            }
        }
        text += L"\r\n";
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(0, dc);
    return text;
}

// The settings as a person reads them: the pages' names, rows and columns.
std::wstring Readable(const char *self, const char *cwd, bool haveAssign, const BYTE *assign, DWORD size,
                      const bool *present, const DWORD *values)
{
    std::wstring text = L"起動したファイル: " + Wide(self) + L"\r\n作業フォルダー: " + Wide(cwd) + L"\r\n\r\n[" +
                        kTabTexts[0] + L"]\r\n";
    for (int i = 0; i < kSwitchCount; ++i)
        text += Switch(present[i], values[i], kCheckTexts[i]) + L"\r\n";

    text += std::wstring(L"\r\n[") + kTabTexts[1] + L"]\r\n";
    if (!haveAssign) {
        text += std::wstring(L"ButtonAssign がありません\r\n");
        return text;
    }
    // Two columns: buttons 1 to 5, then 6 to 10.
    Table pad(5);
    for (int i = 0; i < kPadCount; ++i) {
        wchar_t label[32];
        std::swprintf(label, 32, L"Button %d: ", i + 1);
        pad[i % 5].push_back(label + Assigned(assign, size, i));
    }
    text += Columns(pad);
    // Three columns of five keys, bytes 10 to 24.
    text += std::wstring(L"\r\n[") + kTabTexts[2] + L"]\r\n";
    Table keys(5);
    for (int k = 0; k < kKeyCount; ++k)
        keys[k % 5].push_back(kKeyLabels[k] + std::wstring(L" ") + Assigned(assign, size, kPadCount + k));
    return text + Columns(keys);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char self[MAX_PATH] = "", cwd[MAX_PATH] = "";
    GetModuleFileNameA(0, self, MAX_PATH);
    GetCurrentDirectoryA(MAX_PATH, cwd);

    std::string lines = Line("path", self) + Line("cwd", cwd) + Line("cmdline", GetCommandLineA());

    HKEY hKey = 0;
    bool open = RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS;
    BYTE assign[300];
    DWORD assignSize = sizeof assign;
    bool haveAssign = open && RegQueryValueExA(hKey, kButtonAssign, 0, 0, assign, &assignSize) == ERROR_SUCCESS;
    std::string hex = record::kMissing;
    if (haveAssign) {
        hex.clear();
        for (DWORD i = 0; i < assignSize; ++i) {
            char b[4];
            std::sprintf(b, "%02x", assign[i]);
            hex += b;
        }
    }
    lines += Line(kButtonAssign, hex);

    bool present[kSwitchCount] = {};
    DWORD values[kSwitchCount] = {};
    for (int i = 0; i < kSwitchCount; ++i) {
        DWORD type = 0, size = sizeof values[i];
        std::string text = record::kMissing;
        present[i] = open && RegQueryValueExA(hKey, kSwitchNames[i], 0, &type, reinterpret_cast<BYTE *>(&values[i]), &size) == ERROR_SUCCESS;
        if (present[i]) {
            char number[16];
            std::sprintf(number, "%lu", values[i]);
            text = number;
        }
        lines += Line(kSwitchNames[i], text);
    }
    if (open)
        RegCloseKey(hKey);

    // Beside itself by its wide name: the ANSI one may hold a '?' for what
    // the code page lacks, as the player's own does.
    wchar_t selfWide[MAX_PATH] = L"";
    GetModuleFileNameW(0, selfWide, MAX_PATH);
    std::wstring dir(selfWide);
    dir = dir.substr(0, dir.find_last_of(L'\\') + 1);
    HANDLE h = CreateFileW((dir + Wide(record::kFileName)).c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (h != INVALID_HANDLE_VALUE) {
        DWORD written;
        WriteFile(h, lines.data(), static_cast<DWORD>(lines.size()), &written, 0);
        CloseHandle(h);
    }

    if (GetFileAttributesW((dir + L"show-record").c_str()) != INVALID_FILE_ATTRIBUTES) {
        const std::wstring text = Readable(self, cwd, haveAssign, assign, assignSize, present, values);
        MessageBoxW(0, text.c_str(), L"Game (stand-in): started with", MB_OK | MB_ICONINFORMATION);
    }
    return 0;
}
