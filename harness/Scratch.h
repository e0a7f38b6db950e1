// Isolation for tests: a private HKEY_CURRENT_USER and throw-away folders;
// the settings key and files as a test reads and writes them.
#ifndef HOZA_HARNESS_SCRATCH_H
#define HOZA_HARNESS_SCRATCH_H

#include <windows.h>

#include <string>
#include <vector>

namespace kit {

// Redirects HKEY_CURRENT_USER of this process to a fresh scratch key for
// its lifetime, then deletes the scratch key. Nothing a test does reaches
// the real settings of whoever runs it.
class ScratchHkcu {
public:
    ScratchHkcu();
    ~ScratchHkcu();

private:
    ScratchHkcu(const ScratchHkcu &);
    ScratchHkcu &operator=(const ScratchHkcu &);
    std::string m_name;
    HKEY m_hScratch;
};

// A unique folder under %TEMP%, removed with everything in it afterwards,
// however deep.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string &path() const { return m_path; }
    // Path of a name below the folder ("a\\b\\c"); makes the parent folders.
    std::string Make(const std::string &relative) const;
    std::string Dir(const std::string &relative) const;
    std::string File(const std::string &relative, const std::string &content = std::string()) const;

private:
    TempDir(const TempDir &);
    TempDir &operator=(const TempDir &);
    std::string m_path;
};

// Removes a folder with everything below it, however deep.
void RemoveTree(const std::string &path);
void RemoveTreeW(const std::wstring &path);
// A folder (true when it is there already too) or a file (empty unless
// given bytes), by a wide path of any length.
bool MakeDirW(const std::wstring &path);
bool MakeFileW(const std::wstring &path, const std::string &bytes = std::string());
void MakeDirs(const std::string &path);
bool WriteFileBytes(const std::string &path, const std::string &bytes);
std::string ReadFileBytes(const std::string &path);
bool FileExists(const std::string &path);
// Whether path is there and a link (Wine shows a Unix symbolic link so).
bool IsLink(const std::string &path);

// Values of the RGSS2 player's settings key, below whatever HKCU is now.
std::vector<unsigned char> ReadRegBinary(const char *name, DWORD *type = 0, bool *exists = 0);
bool ReadRegDword(const char *name, DWORD *value);
bool RegValueExists(const char *name);
void WriteRegRaw(const char *name, DWORD type, const void *data, DWORD size);
void WriteRegDword(const char *name, DWORD value);
void DeleteSettingsKey();
// Every value in the settings key, one line each with its name, type and
// bytes; "<no key>" without the key. Equal snapshots show that no value
// changed, not that nothing was written: a value written again with the
// same bytes looks the same (the tests count writes through the store's
// seam for that).
std::string SettingsSnapshot();

// Little-endian bytes, for the fields of files made by hand.
inline std::string Le16(unsigned v) { return std::string{ char(v & 0xFF), char((v >> 8) & 0xFF) }; }
inline std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// Dispatches everything pending on this thread. A quit message is noted,
// not acted on: true when one came, with the last one's code.
bool DrainMessages(WPARAM *quitCode);

} // namespace kit

#endif
