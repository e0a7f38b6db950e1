// Stands in for the game player: records how it was started and which
// settings it would play with, then ends with 0. The record goes to
// game-record.txt beside this program; when a file named show-record lies
// there too (the demo), it also shows the record.
#include <windows.h>

#include <cstdio>
#include <string>

static std::string Line(const char *label, const std::string &value)
{
    return std::string(label) + "=" + value + "\r\n";
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char self[MAX_PATH] = "", cwd[MAX_PATH] = "";
    GetModuleFileNameA(0, self, MAX_PATH);
    GetCurrentDirectoryA(MAX_PATH, cwd);

    std::string record = Line("path", self) + Line("cwd", cwd) + Line("cmdline", GetCommandLineA());

    HKEY hKey = 0;
    bool open = RegOpenKeyExA(HKEY_CURRENT_USER, "SoftWare\\Enterbrain\\RGSS2", 0, KEY_READ, &hKey) == ERROR_SUCCESS;
    BYTE assign[300];
    DWORD size = sizeof assign;
    std::string hex = "<missing>";
    if (open && RegQueryValueExA(hKey, "ButtonAssign", 0, 0, assign, &size) == ERROR_SUCCESS) {
        hex.clear();
        for (DWORD i = 0; i < size; ++i) {
            char b[4];
            std::sprintf(b, "%02x", assign[i]);
            hex += b;
        }
    }
    record += Line("ButtonAssign", hex);

    const char *const names[] = { "WaitForVsync", "PlayMusic", "PlaySound", "LaunchInFullScreen" };
    for (const char *name : names) {
        DWORD value = 0, type = 0;
        size = sizeof value;
        char text[32] = "<missing>";
        if (open && RegQueryValueExA(hKey, name, 0, &type, reinterpret_cast<BYTE *>(&value), &size) == ERROR_SUCCESS)
            std::sprintf(text, "%lu", value);
        record += Line(name, text);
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

    if (GetFileAttributesA((dir + "show-record").c_str()) != INVALID_FILE_ATTRIBUTES)
        MessageBoxA(0, record.c_str(), "Game (stand-in): started with", MB_OK | MB_ICONINFORMATION);
    return 0;
}
