// An end-to-end test of the real Hoza.exe: the settings key of the test
// prefix's HKEY_CURRENT_USER removed before and after, a made folder to
// start the launcher in, and the launcher under test.
#ifndef HOZA_TESTS_ENDTOEND_H
#define HOZA_TESTS_ENDTOEND_H

#include <gtest/gtest.h>

#include "Driver.h"
#include "Scratch.h"

#include <windows.h>

#include <string>

namespace kit {

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override { DeleteSettingsKey(); }
    void TearDown() override { DeleteSettingsKey(); }

    // Starts the launcher in cwd; its window, or null when none showed.
    HWND Open(const std::string &cwd)
    {
        m_hWnd = m_launcher.Open(cwd);
        return m_hWnd;
    }
    HWND Control(int id) const { return FindControl(m_hWnd, id); }
    void ExpectExit(DWORD expected)
    {
        DWORD code = 99;
        ASSERT_TRUE(m_launcher.WaitExit(&code)) << "the launcher did not end";
        EXPECT_EQ(expected, code);
    }
    // Without edits: closes without a question, with exit code 0.
    void CloseUnedited()
    {
        PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        ExpectExit(0);
    }

    TempDir m_dir;
    HozaProcess m_launcher;
    HWND m_hWnd = 0;
};

} // namespace kit

#endif
