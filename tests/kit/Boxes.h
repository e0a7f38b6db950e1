// Answers a message box that the test's own thread shows. MessageBoxA runs a
// modal loop on the calling thread, so in-process tests need a second thread
// to see the box, note what it showed and press one of its buttons.
#ifndef HOZA_TESTS_BOXES_H
#define HOZA_TESTS_BOXES_H

#include <windows.h>

#include <string>

namespace kit {

class BoxAnswerer {
public:
    // Looks for a visible message box of this process titled `title` (any
    // title when null) for up to timeoutMs and presses `button` on the first
    // one. If none matched by then, any box of this process still open is
    // dismissed, so that a wrong title fails the test instead of hanging it.
    BoxAnswerer(const wchar_t *title, int button, DWORD timeoutMs = 10000);
    ~BoxAnswerer();

    // Stops looking and waits for the helper thread. The results below are
    // valid after this; the destructor calls it too.
    void Finish();

    bool seen() const { return m_seen; }
    const std::wstring &title() const { return m_title; }
    const std::wstring &text() const { return m_text; }
    HWND owner() const { return m_owner; }
    LONG exStyle() const { return m_exStyle; }
    // The icon the box shows, or null.
    HICON icon() const { return m_icon; }
    // Whether a visible button with this id (IDOK, IDYES, ...) was there.
    bool HasButton(int id) const;

private:
    BoxAnswerer(const BoxAnswerer &);
    BoxAnswerer &operator=(const BoxAnswerer &);
    static DWORD WINAPI ThreadMain(LPVOID self);
    void Run();
    void Record(HWND box);

    std::wstring m_wanted;
    bool m_anyTitle;
    int m_button;
    DWORD m_timeoutMs;
    HANDLE m_thread;
    volatile LONG m_stop;

    bool m_seen;
    std::wstring m_title;
    std::wstring m_text;
    HWND m_owner;
    LONG m_exStyle;
    HICON m_icon;
    unsigned m_buttons; // bit n set: a visible button with id n
};

} // namespace kit

#endif
