/*
 * Watches for a message box in this process from a helper thread that the constructor starts. The
 * helper polls every 10 ms until a box with the wanted title (or any title, for null) appears or
 * the time runs out. It records that box's title, text, owner, extended style, icon and visible
 * buttons, then presses the chosen button. Finish raises the stop flag and waits for the helper,
 * so recorded values are read after it. On timeout, any box still open is dismissed so the test
 * isn't left blocked.
 */
#include "Boxes.h"

#include "Driver.h"

namespace kit {

namespace {

// Button ids 1 to 11 are the standard dialog command ids IDOK to IDCONTINUE, one bit each in
// m_buttons.
enum { kPollMs = 10, kMaxButtonId = 11 };


BOOL CALLBACK FindIconProc(HWND hWnd, LPARAM lp)
{
    // The box's icon is a static control of type SS_ICON; returning FALSE stops at the first one.
    if (ClassOf(hWnd) == L"Static" && (GetWindowLongW(hWnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        DWORD_PTR icon = 0;
        // Timed, so a hung box can't block the helper; the icon stays 0 if the send fails.
        SendMessageTimeoutW(hWnd, STM_GETICON, 0, 0, SMTO_NORMAL, kWaitMs, &icon);
        *reinterpret_cast<HICON *>(lp) = reinterpret_cast<HICON>(icon);
        return FALSE;
    }
    return TRUE;
}

// Presses the first visible button of a box nobody was waiting for.
void Dismiss(HWND box)
{
    for (int id = 1; id <= kMaxButtonId; ++id) {
        HWND b = GetDlgItem(box, id);
        if (b && IsWindowVisible(b)) {
            PressButton(box, id);
            return;
        }
    }
    // With no visible button, the box is asked to close.
    PostMessageW(box, WM_CLOSE, 0, 0);
}

} // namespace

BoxAnswerer::BoxAnswerer(const wchar_t *title, int button, DWORD timeoutMs)
    : m_wanted(title ? title : L""), m_anyTitle(title == 0), m_button(button), m_timeoutMs(timeoutMs),
      m_thread(0), m_stop(0), m_seen(false), m_owner(0), m_exStyle(0),
      m_icon(0), m_buttons(0)
{
    m_thread = CreateThread(0, 0, ThreadMain, this, 0, 0);
}

BoxAnswerer::~BoxAnswerer() { Finish(); }

void BoxAnswerer::Finish()
{
    // A second call does nothing, so the destructor after an explicit Finish is harmless.
    if (!m_thread)
        return;
    InterlockedExchange(&m_stop, 1);
    // The helper's own wait is bounded; this bound only guards against a
    // helper stuck in a call.
    WaitForSingleObject(m_thread, m_timeoutMs + kWaitMs);
    CloseHandle(m_thread);
    m_thread = 0;
}

bool BoxAnswerer::HasButton(int id) const
{
    // Ids are range-checked before the shift, so a negative id or one over 11 answers false.
    return id >= 0 && id <= kMaxButtonId && (m_buttons & (1u << id)) != 0;
}

DWORD WINAPI BoxAnswerer::ThreadMain(LPVOID self)
{
    static_cast<BoxAnswerer *>(self)->Run();
    return 0;
}

void BoxAnswerer::Run()
{
    const wchar_t *title = m_anyTitle ? 0 : m_wanted.c_str();
    DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right across a tick count wraparound.
    while (!m_stop && GetTickCount() - start < m_timeoutMs) {
        HWND box = FindMessageBox(GetCurrentProcessId(), title);
        if (box) {
            Record(box);
            PressButton(box, m_button);
            return;
        }
        Sleep(kPollMs);
    }
    if (m_stop)
        return;
    // Time is up without the wanted box: leave nothing blocking the test.
    if (HWND stray = FindMessageBox(GetCurrentProcessId(), 0))
        Dismiss(stray);
}

void BoxAnswerer::Record(HWND box)
{
    m_seen = true;
    m_title = TextOf(box);
    m_text = MessageBoxText(box);
    m_owner = GetWindow(box, GW_OWNER);
    m_exStyle = GetWindowLongW(box, GWL_EXSTYLE);
    EnumChildWindows(box, FindIconProc, reinterpret_cast<LPARAM>(&m_icon));
    for (int id = 1; id <= kMaxButtonId; ++id) {
        HWND b = GetDlgItem(box, id);
        if (b && IsWindowVisible(b))
            m_buttons |= 1u << id;
    }
}

} // namespace kit
