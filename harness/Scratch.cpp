/*
 * Isolates tests from the real registry and file system. ScratchHkcu points HKEY_CURRENT_USER at a
 * fresh key while it lives, so the settings helpers below, which all address kSettingsKey under
 * HKCU, read and write only scratch data. TempDir makes a uniquely named folder under the temp
 * path and removes it recursively when it is destroyed. The W functions add the long-path prefix,
 * which lets them handle trees deeper than MAX_PATH. DrainMessages pumps this thread's queue and
 * only records a quit message.
 */
#include "Scratch.h"

#include "Contract.h"
#include "Text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kit {

using contract::kSettingsKey;

ScratchHkcu::ScratchHkcu() : m_hScratch(0)
{
    // The process id and this counter give each instance its own key name. A leftover key with the
    // same name is deleted before the new one is made.
    static int counter = 0;
    char name[96];
    std::sprintf(name, "Software\\HozaTestScratch\\%lu-%d", GetCurrentProcessId(), ++counter);
    m_name = name;
    RegDeleteTreeA(HKEY_CURRENT_USER, m_name.c_str());
    // Any failure aborts the run, because going on would let a test write the real user's
    // settings.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, m_name.c_str(), 0, 0, 0, KEY_ALL_ACCESS, 0, &m_hScratch, 0) != ERROR_SUCCESS
        || RegOverridePredefKey(HKEY_CURRENT_USER, m_hScratch) != ERROR_SUCCESS) {
        std::fprintf(stderr, "cannot isolate HKEY_CURRENT_USER\n");
        std::abort();
    }
}

ScratchHkcu::~ScratchHkcu()
{
    // The override is lifted first, so that the delete below reaches the real hive, where the
    // scratch key was made.
    RegOverridePredefKey(HKEY_CURRENT_USER, 0);
    RegCloseKey(m_hScratch);
    RegDeleteTreeA(HKEY_CURRENT_USER, m_name.c_str());
}

void MakeDirs(const std::string &path)
{
    // Starts past a drive root such as "C:\". Each prefix that ends before a backslash is created
    // in turn, then the whole path. "C:\a\b" makes "C:\a", then "C:\a\b". Folders that already
    // exist fail harmlessly.
    for (size_t i = 3; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\')
            CreateDirectoryA(path.substr(0, i).c_str(), 0);
    }
}

namespace {
// The long-path prefix: folders deeper than 260 characters can only be
// made and removed through it.
std::wstring Long(const std::wstring &path) { return L"\\\\?\\" + path; }
} // namespace

bool MakeDirW(const std::wstring &path)
{
    // A folder that is already there counts as made, so making the same folder twice succeeds.
    return CreateDirectoryW(Long(path).c_str(), 0) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool MakeFileW(const std::wstring &path, const std::string &bytes)
{
    HANDLE h = CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // An empty write is skipped; written then stays 0, which matches the size of 0.
    BOOL ok = bytes.empty() || WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, 0);
    CloseHandle(h);
    return ok && written == bytes.size();
}

void RemoveTreeW(const std::wstring &path)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(Long(path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = path + L"\\" + name;
            // Clearing the attributes first lets read-only entries be deleted.
            SetFileAttributesW(Long(child).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTreeW(child);
            else
                DeleteFileW(Long(child).c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // The folder is removed after it has been emptied; if anything is left, this fails quietly.
    RemoveDirectoryW(Long(path).c_str());
}

void RemoveTree(const std::string &path) { RemoveTreeW(Wide(path)); }

TempDir::TempDir()
{
    static int counter = 0;
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    char name[MAX_PATH];
    // The tick count joins the process id and the counter, so a rerun in a recycled process gets a
    // fresh name too.
    std::sprintf(name, "%shoza-%lu-%lu-%d", base, GetCurrentProcessId(), GetTickCount(), ++counter);
    m_path = name;
    RemoveTree(m_path);
    MakeDirs(m_path);
}

TempDir::~TempDir() { RemoveTree(m_path); }

std::string TempDir::Make(const std::string &relative) const
{
    std::string full = m_path + "\\" + relative;
    // For a name with no backslash, the cut falls at the end of m_path, so only the folder itself
    // is made.
    size_t cut = full.find_last_of('\\');
    MakeDirs(full.substr(0, cut));
    return full;
}

std::string TempDir::Dir(const std::string &relative) const
{
    std::string full = m_path + "\\" + relative;
    MakeDirs(full);
    return full;
}

std::string TempDir::File(const std::string &relative, const std::string &content) const
{
    std::string full = Make(relative);
    WriteFileBytes(full, content);
    return full;
}

bool WriteFileBytes(const std::string &path, const std::string &bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, 0);
    CloseHandle(h);
    return ok && written == bytes.size();
}

std::string ReadFileBytes(const std::string &path)
{
    std::string out;
    // Shared access lets a file that is still open elsewhere be read. A missing file gives "", the
    // same result as an empty file.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING, 0, 0);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    char buf[4096];
    DWORD got = 0;
    // Reading stops at a zero-byte read, which marks the end, or at a failed read.
    while (ReadFile(h, buf, sizeof buf, &got, 0) && got)
        out.append(buf, got);
    CloseHandle(h);
    return out;
}

bool FileExists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsLink(const std::string &path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::vector<unsigned char> ReadRegBinary(const char *name, DWORD *type, bool *exists)
{
    // A value larger than 4096 bytes makes the call fail, so it reads as absent.
    std::vector<unsigned char> data(4096);
    DWORD size = static_cast<DWORD>(data.size()), t = 0;
    LONG rc = RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_ANY, &t, data.data(), &size);
    if (exists)
        *exists = rc == ERROR_SUCCESS;
    if (type)
        *type = t;
    data.resize(rc == ERROR_SUCCESS ? size : 0);
    return data;
}

bool ReadRegDword(const char *name, DWORD *value)
{
    DWORD type = 0;
    bool exists = false;
    std::vector<unsigned char> data = ReadRegBinary(name, &type, &exists);
    // Only a REG_DWORD of exactly four bytes counts; four bytes of REG_BINARY return false.
    if (!exists || type != REG_DWORD || data.size() != 4)
        return false;
    std::memcpy(value, data.data(), 4);
    return true;
}

bool RegValueExists(const char *name)
{
    bool exists = false;
    ReadRegBinary(name, 0, &exists);
    return exists;
}

void WriteRegRaw(const char *name, DWORD type, const void *data, DWORD size)
{
    HKEY h;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, 0, 0, KEY_ALL_ACCESS, 0, &h, 0) == ERROR_SUCCESS) {
        RegSetValueExA(h, name, 0, type, static_cast<const BYTE *>(data), size);
        RegCloseKey(h);
    }
}

void WriteRegDword(const char *name, DWORD value)
{
    WriteRegRaw(name, REG_DWORD, &value, sizeof value);
}

void DeleteSettingsKey()
{
    // Neither result is checked, so an absent key is no error.
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
}

std::string SettingsSnapshot()
{
    std::string out;
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return "<no key>";
    for (DWORD i = 0;; ++i) {
        char name[256];
        BYTE data[1024];
        // The lengths are reset on each pass because the call overwrites them. A DWORD value
        // PlayMusic of 1 comes out as "PlayMusic:4:01000000".
        DWORD nameLen = sizeof name, size = sizeof data, type = 0;
        if (RegEnumValueA(h, i, name, &nameLen, 0, &type, data, &size) != ERROR_SUCCESS)
            break;
        char head[300];
        std::sprintf(head, "%s:%lu:", name, type);
        out += head;
        for (DWORD b = 0; b < size; ++b) {
            char hex[4];
            std::sprintf(hex, "%02x", data[b]);
            out += hex;
        }
        out += "\n";
    }
    RegCloseKey(h);
    return out;
}

bool DrainMessages(WPARAM *quitCode)
{
    bool quit = false;
    MSG msg;
    // Everything pending is drained. Each WM_QUIT overwrites quitCode, so the last one wins, and
    // quitCode must not be null when one comes.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            *quitCode = msg.wParam;
        } else {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return quit;
}

} // namespace kit
