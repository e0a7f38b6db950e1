// The launcher's main window built inside the test process, as its start-up
// builds it from the window class on, on a private HKEY_CURRENT_USER and
// with a scratch folder as the current directory. What the scratch registry
// holds before Open is what the launcher loads. Every window created during
// Open is logged with the arguments it was created with, and the platform
// can be made to refuse one of them.
#ifndef HOZA_TESTS_INPROCESS_H
#define HOZA_TESTS_INPROCESS_H

#include <gtest/gtest.h>

#include "Scoped.h"
#include "Scratch.h"

#include <windows.h>

#include <string>
#include <vector>

namespace kit {

// A window as created: the platform keeps some of these only in part (a
// list's height is that of its closed field, its text and WS_VSCROLL are
// not kept).
struct Creation {
    HWND hWnd;
    DWORD exStyle;
    DWORD style;
    int x, y, cx, cy;
    std::wstring name;
};

class InProcessWindow : public ::testing::Test {
protected:
    InProcessWindow();
    void SetUp() override;
    // Destroys the window (its close handling, with nothing modified, asks
    // nothing) and releases the state object and the class.
    void TearDown() override;

    // Registers the class and creates the window, shown as `show`. A
    // message box meanwhile fails the test, unless the test answers boxes
    // itself.
    enum Boxes { kNoBox, kTestAnswersBoxes };
    void Open(int show = SW_SHOW, Boxes boxes = kNoBox);
    // Dispatches everything pending; a quit message is noted, not acted on.
    void Drain();
    // How hWnd was created during Open, or null.
    const Creation *CreationOf(HWND hWnd) const;

    ScratchHkcu m_hkcu;
    TempDir m_dir;
    ScopedCurrentDirectory m_cwd; // m_dir, until m_dir goes
    HWND m_hMain;
    bool m_quit;
    WPARAM m_quitCode;
    // Set before Open: the platform refuses the tab control, or the n-th
    // page created (1 General, 2 Gamepad, 3 Keyboard).
    bool m_refuseTab;
    int m_refusePage;

private:
    static LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam);
    static InProcessWindow *s_opening;
    int m_pagesSeen;
    std::vector<Creation> m_created;
};

} // namespace kit

#endif
