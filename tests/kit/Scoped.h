// What a test changes of its process's state, put back at the end of a
// scope, however the test leaves it (a failed assertion returns at once).
#ifndef HOZA_TESTS_SCOPED_H
#define HOZA_TESTS_SCOPED_H

#include "../../src/state/HozaDialog.h"
#include "../../src/state/Settings.h"
#include "Text.h"

#include <windows.h>

#include <string>
#include <vector>

namespace kit {

// The settings store's registry writes pass through this spy while it
// lives: each one asked for is counted, the names of those that reach the
// registry are noted, and the spy can refuse (ERROR_ACCESS_DENIED) the n-th
// write, every write of one value, or all of them. The seam holds a plain
// function, so the latest spy is the one that watches; when it goes, the
// seam and the spy before it are as they were.
class RegWriteSpy {
public:
    RegWriteSpy() : m_savedFn(g_pfnRegSetValue), m_savedSpy(Active()), m_refuseAt(-1), m_refuseAll(false), m_attempts(0)
    {
        Active() = this;
        g_pfnRegSetValue = Write;
    }
    ~RegWriteSpy()
    {
        g_pfnRegSetValue = m_savedFn;
        Active() = m_savedSpy;
    }

    // Writes asked for since the spy began or was cleared, refused or not.
    int attempts() const { return m_attempts; }
    // The values written to the registry since then, in order.
    const std::vector<std::string> &written() const { return m_written; }
    void Clear()
    {
        m_attempts = 0;
        m_written.clear();
    }

    // Refuses the write that attempts() numbers n (from 0); -1: none.
    void RefuseAttempt(int n) { m_refuseAt = n; }
    void RefuseAll() { m_refuseAll = true; }
    void RefuseNone()
    {
        m_refuseAt = -1;
        m_refuseAll = false;
    }

private:
    RegWriteSpy(const RegWriteSpy &);
    RegWriteSpy &operator=(const RegWriteSpy &);

    static RegWriteSpy *&Active()
    {
        static RegWriteSpy *active = 0;
        return active;
    }
    static LONG WINAPI Write(HKEY hKey, LPCSTR name, DWORD reserved, DWORD type, const BYTE *data, DWORD size)
    {
        RegWriteSpy &self = *Active();
        const int attempt = self.m_attempts++;
        if (self.m_refuseAll || attempt == self.m_refuseAt)
            return ERROR_ACCESS_DENIED;
        self.m_written.push_back(name);
        return RegSetValueExA(hKey, name, reserved, type, data, size);
    }

    RegSetValueFn m_savedFn;
    RegWriteSpy *m_savedSpy;
    int m_refuseAt;
    bool m_refuseAll;
    int m_attempts;
    std::vector<std::string> m_written;
};

// A seam (a global the product reads through, such as g_pfnJoyGetPosEx or
// g_FindFileApi) set to value; then what it was before.
template <class T>
class ScopedSeam {
public:
    ScopedSeam(T &seam, const T &value) : m_seam(seam), m_saved(seam) { seam = value; }
    ~ScopedSeam() { m_seam = m_saved; }

private:
    ScopedSeam(const ScopedSeam &);
    ScopedSeam &operator=(const ScopedSeam &);
    T &m_seam;
    T m_saved;
};

// GetShortPathNameW as Windows answers on a drive that keeps no short
// names, which Wine always gives: the long form itself. For the finder's
// seam.
inline DWORD WINAPI LongFormOnly(LPCWSTR path, LPWSTR out, DWORD size)
{
    const DWORD n = lstrlenW(path);
    if (n >= size)
        return n + 1;
    lstrcpyW(out, path);
    return n;
}

// This process's current directory is dir (wide, for a name that the code
// page cannot hold); then what it was before.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string &dir) { Enter(Wide(dir)); }
    explicit ScopedCurrentDirectory(const std::wstring &dir) { Enter(dir); }
    ~ScopedCurrentDirectory() { SetCurrentDirectoryW(m_saved); }
    // Whether dir became the current directory.
    bool ok() const { return m_ok; }

private:
    ScopedCurrentDirectory(const ScopedCurrentDirectory &);
    ScopedCurrentDirectory &operator=(const ScopedCurrentDirectory &);
    void Enter(const std::wstring &dir)
    {
        m_saved[0] = L'\0';
        GetCurrentDirectoryW(MAX_PATH, m_saved);
        m_ok = SetCurrentDirectoryW(dir.c_str()) != FALSE;
    }
    wchar_t m_saved[MAX_PATH];
    bool m_ok;
};

// The launcher's state object exists; then it is released.
class ScopedStateObject {
public:
    ScopedStateObject() { CHozaDialog::GetInstance(); }
    ~ScopedStateObject() { CHozaDialog::ReleaseInstance(); }

private:
    ScopedStateObject(const ScopedStateObject &);
    ScopedStateObject &operator=(const ScopedStateObject &);
};

} // namespace kit

#endif
