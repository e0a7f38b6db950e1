/*
 * Builds the launcher's main window inside the test process and takes it down again between tests.
 * SetUp clears the picture an earlier window left, creates the state object and drains pending
 * messages. Open wraps class registration and window creation in a CBT hook on this thread, so
 * WatchCreation logs each new window and can refuse the tab control or the n-th page. TearDown
 * clears the modified flag, destroys the window while a box answerer watches, then releases the
 * state object and unregisters the class. s_opening links the static hook to the fixture only
 * while Open runs.
 */
#include "InProcess.h"

#include "Boxes.h"
#include "Contract.h"
#include "Driver.h"
#include "Text.h"

#include "../../src/shell/Shell.h"

#include <cstring>
#include <memory>

namespace kit {

InProcessWindow *InProcessWindow::s_opening = 0;

InProcessWindow::InProcessWindow()
    : m_cwd(m_dir.path()), m_hMain(0), m_quit(false), m_quitCode(0), m_refuseTab(false), m_refusePage(0),
      m_pagesSeen(0)
{
}

void InProcessWindow::SetUp()
{
    ASSERT_TRUE(m_cwd.ok()) << "cannot enter " << m_dir.path();
    // What an earlier window left of the picture.
    std::memset(&g_bmPicture, 0, sizeof g_bmPicture);
    CHozaDialog::GetInstance();
    Drain();
    m_quit = false;
}

void InProcessWindow::TearDown()
{
    // Cleared first so that destroying the window raises no unsaved-edits question; any box that
    // still shows is answered No and fails the test.
    if (g_pDialog)
        g_pDialog->m_bModified = FALSE;
    HWND hMain = m_hMain ? m_hMain : FindTopLevel(GetCurrentProcessId(), contract::kMainClass);
    if (hMain) {
        BoxAnswerer guard(0, IDNO);
        DestroyWindow(hMain);
        guard.Finish();
        EXPECT_FALSE(guard.seen()) << "unexpected box: " << Narrow(guard.text());
    }
    Drain();
    CHozaDialog::ReleaseInstance();
    UnregisterClassA(contract::kMainClass, GetModuleHandleA(0));
}

void InProcessWindow::Open(int show, Boxes boxes)
{
    s_opening = this;
    HHOOK hook = SetWindowsHookExW(WH_CBT, WatchCreation, 0, GetCurrentThreadId());
    ASSERT_TRUE(hook != 0);
    std::unique_ptr<BoxAnswerer> guard;
    if (boxes == kNoBox)
        guard.reset(new BoxAnswerer(0, IDOK));
    ATOM atom = RegisterMainClass(GetModuleHandleA(0));
    int created = atom ? CreateMainWindow(g_pDialog, GetModuleHandleA(0), show) : 0;
    // Unhooked before the assertions below, because a failed assertion returns at once and would
    // leave the hook installed.
    UnhookWindowsHookEx(hook);
    s_opening = 0;
    if (guard) {
        guard->Finish();
        EXPECT_FALSE(guard->seen()) << "unexpected box: " << Narrow(guard->text());
    }
    ASSERT_NE(0, atom);
    ASSERT_EQ(1, created);
    m_hMain = FindTopLevel(GetCurrentProcessId(), contract::kMainClass);
    ASSERT_TRUE(m_hMain != 0);
    Drain();
}

void InProcessWindow::Drain()
{
    if (DrainMessages(&m_quitCode))
        m_quit = true;
}

const Creation *InProcessWindow::CreationOf(HWND hWnd) const
{
    for (const Creation &c : m_created) {
        if (c.hWnd == hWnd)
            return &c;
    }
    return 0;
}

LRESULT CALLBACK InProcessWindow::WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    InProcessWindow *self = s_opening;
    if (code == HCBT_CREATEWND && self) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW *cs = reinterpret_cast<CBT_CREATEWNDW *>(lParam)->lpcs;
        const std::wstring cls = ClassOf(hWnd);
        // A nonzero return for HCBT_CREATEWND makes the platform fail that creation.
        if (self->m_refuseTab && cls == L"SysTabControl32")
            return 1;
        // A page is a dialog whose parent is the tab control.
        if (self->m_refusePage && cls == L"#32770" && cs->hwndParent
            && ClassOf(cs->hwndParent) == L"SysTabControl32" && ++self->m_pagesSeen == self->m_refusePage)
            return 1;
        Creation c = { hWnd, cs->dwExStyle, static_cast<DWORD>(cs->style), cs->x, cs->y, cs->cx, cs->cy,
                       std::wstring() };
        // lpszName may be an ordinal rather than text, so only a real string is copied.
        if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            c.name = cs->lpszName;
        self->m_created.push_back(c);
    }
    return CallNextHookEx(0, code, wParam, lParam);
}

} // namespace kit
