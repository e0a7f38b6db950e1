// Isolation for tests: a private HKEY_CURRENT_USER and throw-away folders.
#ifndef HOZA_TESTS_SCRATCH_H
#define HOZA_TESTS_SCRATCH_H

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
    HKEY scratch() const { return m_hScratch; }

private:
    ScratchHkcu(const ScratchHkcu &);
    ScratchHkcu &operator=(const ScratchHkcu &);
    std::string m_name;
    HKEY m_hScratch;
};

// A unique folder under %TEMP%, removed with everything in it afterwards.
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

void RemoveTree(const std::string &path);
void MakeDirs(const std::string &path);
bool WriteFileBytes(const std::string &path, const std::string &bytes);
std::string ReadFileBytes(const std::string &path);
bool FileExists(const std::string &path);

// The settings key of the RGSS2 player, below whatever HKCU is now.
extern const char kSettingsKey[];
std::vector<unsigned char> ReadRegBinary(const char *name, DWORD *type = 0, bool *exists = 0);
bool ReadRegDword(const char *name, DWORD *value);
bool RegValueExists(const char *name);
void WriteRegRaw(const char *name, DWORD type, const void *data, DWORD size);
void WriteRegDword(const char *name, DWORD value);
void DeleteSettingsKey();
// Seconds-resolution snapshot of every value in the settings key, to tell
// "nothing written" from "written with the same bytes".
std::string SettingsSnapshot();

// A top-down 32-bit DIB header, for reading pixels back.
BITMAPINFO TopDownBgra(int width, int height);
// A bitmap's pixels as 0x00RRGGBB, top row first.
std::vector<DWORD> BitmapPixels(HBITMAP bmp, int width, int height);

// Dispatches everything pending on this thread. A quit message is noted,
// not acted on: true when one came, with the last one's code.
bool DrainMessages(WPARAM *quitCode);

} // namespace kit

#endif
