// Stands in for the game player: records how it was started and which
// settings it would play with, then ends with 0. The record goes to
// game-record.txt beside this program; when a file named show-record lies
// there too (the demo), it also shows those settings, laid out and named as
// the launcher's pages show them.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const char *const kSwitchNames[] = { "WaitForVsync", "PlayMusic", "PlaySound", "LaunchInFullScreen" };
// The General page's texts for the four switches, in the same order.
const char *const kSwitchLabels[] = {
    "画面描画のちらつきを抑える", "BGM および ME を演奏する", "BGS および SE を演奏する", "フルスクリーンで起動",
};
const char *const kKeyLabels[] = {
    "Space", "Enter", "Esc", "Num 0", "Shift", "Z", "X", "C", "V", "B", "A", "S", "D", "Q", "W",
};
const char kPlayerButtons[] = "ABCXYZLR";

std::string Line(const char *label, const std::string &value)
{
    return std::string(label) + "=" + value + "\r\n";
}

// One byte of the assignment as its list shows it: "-" for none, 11 to 18
// the player's buttons; anything else is no entry of the list.
std::string Assigned(const BYTE *assign, DWORD size, int index)
{
    if (static_cast<DWORD>(index) >= size)
        return "(なし)";
    BYTE v = assign[index];
    if (v == 0)
        return "-";
    if (v >= 11 && v <= 18)
        return std::string(1, kPlayerButtons[v - 11]);
    char text[16];
    std::sprintf(text, "? (%u)", v);
    return text;
}

// A switch as its check box on the General page: on or off, then its text.
std::string Switch(bool present, DWORD value, const char *label)
{
    std::string state = "[オン]";
    if (!present) {
        state = "[なし]";
    } else if (value == 0) {
        state = "[オフ]";
    } else if (value != 1) {
        char text[32];
        std::sprintf(text, "[オン (%lu)]", value);
        state = text;
    }
    return state + " " + label;
}

// The settings as a person reads them: the pages' names, rows and columns.
std::string Readable(const std::string &self, const std::string &cwd, bool haveAssign, const BYTE *assign,
                     DWORD size, const bool *present, const DWORD *values)
{
    std::string text = "起動したファイル: " + self + "\r\n作業フォルダー: " + cwd + "\r\n\r\n[全般]\r\n";
    for (int i = 0; i < 4; ++i)
        text += Switch(present[i], values[i], kSwitchLabels[i]) + "\r\n";

    text += "\r\n[ゲームパッド]\r\n";
    if (!haveAssign) {
        text += "ButtonAssign がありません\r\n";
        return text;
    }
    // Two columns: buttons 1 to 5, then 6 to 10.
    for (int row = 0; row < 5; ++row) {
        char a[32], b[32];
        std::sprintf(a, "Button %d: ", row + 1);
        std::sprintf(b, "Button %d: ", row + 6);
        text += a + Assigned(assign, size, row) + "\t" + b + Assigned(assign, size, row + 5) + "\r\n";
    }
    // Three columns of five keys, bytes 10 to 24.
    text += "\r\n[キーボード]\r\n";
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            int k = col * 5 + row;
            text += std::string(col ? "\t" : "") + kKeyLabels[k] + ": " + Assigned(assign, size, 10 + k);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char self[MAX_PATH] = "", cwd[MAX_PATH] = "";
    GetModuleFileNameA(0, self, MAX_PATH);
    GetCurrentDirectoryA(MAX_PATH, cwd);

    std::string record = Line("path", self) + Line("cwd", cwd) + Line("cmdline", GetCommandLineA());

    HKEY hKey = 0;
    bool open = RegOpenKeyExA(HKEY_CURRENT_USER, "SoftWare\\Enterbrain\\RGSS2", 0, KEY_READ, &hKey) == ERROR_SUCCESS;
    BYTE assign[300];
    DWORD assignSize = sizeof assign;
    bool haveAssign = open && RegQueryValueExA(hKey, "ButtonAssign", 0, 0, assign, &assignSize) == ERROR_SUCCESS;
    std::string hex = "<missing>";
    if (haveAssign) {
        hex.clear();
        for (DWORD i = 0; i < assignSize; ++i) {
            char b[4];
            std::sprintf(b, "%02x", assign[i]);
            hex += b;
        }
    }
    record += Line("ButtonAssign", hex);

    bool present[4] = {};
    DWORD values[4] = {};
    for (int i = 0; i < 4; ++i) {
        DWORD type = 0, size = sizeof values[i];
        char text[32] = "<missing>";
        present[i] = open && RegQueryValueExA(hKey, kSwitchNames[i], 0, &type, reinterpret_cast<BYTE *>(&values[i]), &size) == ERROR_SUCCESS;
        if (present[i])
            std::sprintf(text, "%lu", values[i]);
        record += Line(kSwitchNames[i], text);
    }
    if (open)
        RegCloseKey(hKey);

    std::string dir(self);
    dir = dir.substr(0, dir.find_last_of('\\') + 1);
    HANDLE h = CreateFileA((dir + "game-record.txt").c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (h != INVALID_HANDLE_VALUE) {
        DWORD written;
        WriteFile(h, record.data(), static_cast<DWORD>(record.size()), &written, 0);
        CloseHandle(h);
    }

    if (GetFileAttributesA((dir + "show-record").c_str()) != INVALID_FILE_ATTRIBUTES) {
        std::string text = Readable(self, cwd, haveAssign, assign, assignSize, present, values);
        MessageBoxA(0, text.c_str(), "Game (stand-in): started with", MB_OK | MB_ICONINFORMATION);
    }
    return 0;
}
