// An end-to-end test of the real Hoza.exe: the settings key of the test
// prefix's HKEY_CURRENT_USER removed before and after, a made folder to
// start the launcher in, and the launcher under test.
#ifndef HOZA_TESTS_ENDTOEND_H
#define HOZA_TESTS_ENDTOEND_H

#include <gtest/gtest.h>

#include "Contract.h"
#include "Driver.h"
#include "Scratch.h"

#include <windows.h>

#include <string>

namespace kit {

// The box as given, its text checked (a failure when it differs).
inline HWND ExpectBoxText(HWND box, const wchar_t *text)
{
    if (box) {
        EXPECT_EQ(std::wstring(text), MessageBoxText(box))
            << "in the box titled " << ::testing::PrintToString(TextOf(box));
    }
    return box;
}

// The launcher ends within the time, with this exit code.
inline void ExpectExit(HozaProcess &l, DWORD expected, DWORD timeoutMs = kWaitMs)
{
    DWORD code = 99;
    ASSERT_TRUE(l.WaitExit(&code, timeoutMs)) << "the launcher did not end";
    EXPECT_EQ(expected, code);
}

// Without edits, a close asks nothing and ends the launcher with 0.
inline void CloseUnedited(HozaProcess &l, HWND hWnd)
{
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    ExpectExit(l, 0);
}

// Presses a button of a box, and checks that the box goes (a fatal
// failure when it stays).
inline void AnswerMessageBox(HWND box, int button)
{
    PressButton(box, button);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the box stayed";
}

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
    // Page p (0 General, 1 Gamepad, 2 Keyboard): its first control's parent.
    HWND Page(int p) const
    {
        const int firsts[3] = { contract::kIdFirstCheck, contract::kIdFirstList,
                                contract::kIdFirstList + contract::kPadCount };
        return GetParent(Control(firsts[p]));
    }
    void ExpectExit(DWORD expected) { kit::ExpectExit(m_launcher, expected); }
    // A message box of the launcher with this title, its text checked;
    // null when none came.
    HWND WaitForBox(const wchar_t *title, const wchar_t *text)
    {
        return ExpectBoxText(WaitForMessageBox(m_launcher.pid(), title), text);
    }
    // No box follows, and the launcher runs on with its window shown.
    void ExpectStillOpen()
    {
        EXPECT_TRUE(NoMessageBox(m_launcher.pid(), 500));
        EXPECT_TRUE(m_launcher.Running());
        EXPECT_EQ(m_hWnd, FindTopLevel(m_launcher.pid(), contract::kMainClass));
        EXPECT_TRUE(IsWindowVisible(m_hWnd));
    }
    // The launcher's error box with this text, answered OK; then no box
    // follows and the launcher runs on.
    void ExpectErrorBoxAndStay(const wchar_t *text)
    {
        HWND box = WaitForBox(contract::kErrorTitle, text);
        ASSERT_TRUE(box != 0) << "no box saying " << ::testing::PrintToString(std::wstring(text));
        ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(box, IDOK));
        ExpectStillOpen();
    }
    // Without edits: closes without a question, with exit code 0.
    void CloseUnedited() { kit::CloseUnedited(m_launcher, m_hWnd); }
    // With edits, once the close was asked for: its question, answered No,
    // and the end with 0.
    void AnswerCloseNo(const wchar_t *title = contract::kCloseTitle, const wchar_t *text = contract::kCloseText)
    {
        HWND box = WaitForBox(title, text);
        ASSERT_TRUE(box != 0) << "no close question";
        ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(box, IDNO));
        ExpectExit(0);
    }

    TempDir m_dir;
    HozaProcess m_launcher;
    HWND m_hWnd = 0;
};

// For the suites whose every test starts with the launcher open in m_dir
// (what a derived SetUp puts there first is there at the start).
class OpenEndToEnd : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_TRUE(Open(m_dir.path()) != 0) << "no launcher window";
    }
};

} // namespace kit

#endif
