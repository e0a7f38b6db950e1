// What a test changes of its process's state, put back at the end of a
// scope, however the test leaves it (a failed assertion returns at once).
#ifndef HOZA_TESTS_SCOPED_H
#define HOZA_TESTS_SCOPED_H

#include "../../src/state/HozaDialog.h"
#include "../../src/state/Settings.h"
#include "../../src/pages/PadWatch.h"

#include <windows.h>

#include <string>

namespace kit {

// The settings store's registry writes go through fn; then through what
// they went through before.
class ScopedRegWrite {
public:
    explicit ScopedRegWrite(RegSetValueFn fn) : m_saved(g_pfnRegSetValue) { g_pfnRegSetValue = fn; }
    ~ScopedRegWrite() { g_pfnRegSetValue = m_saved; }

private:
    ScopedRegWrite(const ScopedRegWrite &);
    ScopedRegWrite &operator=(const ScopedRegWrite &);
    RegSetValueFn m_saved;
};

// The Gamepad page reads gamepads through fn; then through what it read
// them through before.
class ScopedJoystick {
public:
    explicit ScopedJoystick(JoyGetPosExFn fn) : m_saved(g_pfnJoyGetPosEx) { g_pfnJoyGetPosEx = fn; }
    ~ScopedJoystick() { g_pfnJoyGetPosEx = m_saved; }

private:
    ScopedJoystick(const ScopedJoystick &);
    ScopedJoystick &operator=(const ScopedJoystick &);
    JoyGetPosExFn m_saved;
};

// This process's current directory is dir; then what it was before.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string &dir)
    {
        m_saved[0] = '\0';
        GetCurrentDirectoryA(MAX_PATH, m_saved);
        m_ok = SetCurrentDirectoryA(dir.c_str()) != FALSE;
    }
    ~ScopedCurrentDirectory() { SetCurrentDirectoryA(m_saved); }
    // Whether dir became the current directory.
    bool ok() const { return m_ok; }

private:
    ScopedCurrentDirectory(const ScopedCurrentDirectory &);
    ScopedCurrentDirectory &operator=(const ScopedCurrentDirectory &);
    char m_saved[MAX_PATH];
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
