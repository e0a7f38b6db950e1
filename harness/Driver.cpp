/*
 * Drives a launcher process from outside. HozaProcess starts Hoza.exe with a quoted command line
 * in a chosen working folder and holds its process and thread handles until destruction, when a
 * still-running process is terminated. Window lookups enumerate the top-level windows of a process
 * and filter them by class, title and visibility, while control lookups and counts enumerate
 * descendants. Text and pixels are read back by sending messages or by copying the client area,
 * and tab item text goes through memory allocated in the tab control's own process. Each wait
 * polls, through WaitUntil or a tick loop, until its timeout.
 */
#include "Driver.h"

#include "Bitmaps.h"
#include "Contract.h"
#include "Record.h"
#include "Scratch.h"
#include "Text.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

namespace kit {

std::string BuildDir()
{
    char path[MAX_PATH];
    // GetModuleFileNameA returns the number of characters copied, so the string takes exactly the
    // path.
    DWORD n = GetModuleFileNameA(0, path, MAX_PATH);
    std::string s(path, n);
    // The path is cut at its last backslash, so C:\b\test.exe gives C:\b; with no backslash,
    // find_last_of gives npos and the whole string is kept.
    return s.substr(0, s.find_last_of('\\'));
}

std::string LauncherExe() { return BuildDir() + "\\Hoza.exe"; }
std::string StandInExe() { return BuildDir() + "\\standin\\Game.exe"; }

HozaProcess::HozaProcess() { std::memset(&m_pi, 0, sizeof m_pi); }

HozaProcess::~HozaProcess()
{
    // The constructor zeroes m_pi, so a process that was never started, or failed to start, skips
    // all cleanup.
    if (m_pi.hProcess) {
        if (Running()) {
            // Exit code 99 marks a forced end, and the bounded wait lets the process finish before
            // its handles are closed.
            TerminateProcess(m_pi.hProcess, 99);
            WaitForSingleObject(m_pi.hProcess, kWaitMs);
        }
        CloseHandle(m_pi.hProcess);
        CloseHandle(m_pi.hThread);
    }
}

bool HozaProcess::Start(const std::string &exe, const std::string &cwd) { return Start(exe, Wide(cwd)); }

bool HozaProcess::Start(const std::string &exe, const std::wstring &cwd)
{
    STARTUPINFOW si;
    std::memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    const std::wstring program = Wide(exe);
    // The program is quoted so that a path with spaces stays one argument; CreateProcessW may
    // write into its command line, so it gets a writable copy with a terminator.
    std::wstring cmd = L"\"" + program + L"\"";
    std::vector<wchar_t> line(cmd.begin(), cmd.end());
    line.push_back(L'\0');
    if (!CreateProcessW(program.c_str(), &line[0], 0, 0, FALSE, 0, 0, cwd.c_str(), &si, &m_pi))
        return false;
    // Lets the new process reach its message loop before the tests look for its windows.
    WaitForInputIdle(m_pi.hProcess, kWaitMs);
    return true;
}

HWND HozaProcess::Open(const std::string &cwd, const std::string &exe)
{
    return Start(exe, cwd) ? WaitForWindow() : 0;
}

HWND HozaProcess::Open(const std::wstring &cwd, const std::string &exe)
{
    return Start(exe, cwd) ? WaitForWindow() : 0;
}

bool HozaProcess::Running() const
{
    return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

HWND HozaProcess::WaitForWindow(DWORD timeoutMs)
{
    HWND found = 0;
    // The wait also stops once the process has ended, so a launcher that exits without a window
    // does not cost the whole timeout.
    WaitUntil([&] {
        found = FindTopLevel(m_pi.dwProcessId, contract::kMainClass);
        return (found != 0 && IsWindowVisible(found)) || !Running();
    }, timeoutMs);
    // Visibility is checked again because the wait may have ended on exit or timeout, with a
    // hidden window or none.
    return found && IsWindowVisible(found) ? found : 0;
}

bool HozaProcess::WaitExit(DWORD *code, DWORD timeoutMs)
{
    // On a timeout or a failed wait it returns false and leaves *code as it was.
    if (WaitForSingleObject(m_pi.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    GetExitCodeProcess(m_pi.hProcess, code);
    return true;
}

namespace {
// Waits for the end of a started launcher, noting whether seen(pid) found
// a window of it meanwhile.
bool WaitExitWatching(const HozaProcess &l, HWND (*seen)(DWORD pid), DWORD *code, bool *saw, DWORD timeoutMs)
{
    *saw = false;
    // The unsigned difference of tick counts stays right across a wraparound of GetTickCount.
    DWORD start = GetTickCount();
    while (l.Running() && GetTickCount() - start < timeoutMs) {
        // Polled every 10 ms; saw stays true once any poll found a window.
        if (seen(l.pid()))
            *saw = true;
        Sleep(10);
    }
    // The loop may have ended on the timeout with the process still running, and only a finished
    // process gives an exit code.
    if (WaitForSingleObject(l.process(), 0) != WAIT_OBJECT_0)
        return false;
    GetExitCodeProcess(l.process(), code);
    return true;
}

HWND AnyMessageBox(DWORD pid) { return FindMessageBox(pid); }
HWND MainWindow(DWORD pid) { return FindTopLevel(pid, contract::kMainClass); }
} // namespace

bool WaitExitWatchingBoxes(const HozaProcess &l, DWORD *code, bool *sawBox, DWORD timeoutMs)
{
    return WaitExitWatching(l, AnyMessageBox, code, sawBox, timeoutMs);
}

bool RunToExit(const std::string &cwd, DWORD *code, bool *sawWindow, DWORD timeoutMs)
{
    HozaProcess l;
    if (!l.Start(LauncherExe(), cwd))
        return false;
    return WaitExitWatching(l, MainWindow, code, sawWindow, timeoutMs);
}

namespace {
struct TopLevels {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND hWnd, LPARAM lp)
{
    TopLevels *s = reinterpret_cast<TopLevels *>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    // A pid of 0 matches every window.
    if (!s->pid || pid == s->pid)
        s->found.push_back(hWnd);
    return TRUE;
}

// Returns the first window in enumeration order whose class name matches exactly, whose text
// equals title when one is given, and which is visible when visibleOnly is set.
HWND FindTop(DWORD pid, const char *cls, const wchar_t *title, bool visibleOnly)
{
    for (HWND hWnd : TopLevelWindows(pid)) {
        char name[64];
        GetClassNameA(hWnd, name, sizeof name);
        if (std::strcmp(name, cls) == 0 && (!title || TextOf(hWnd) == title)
            && (!visibleOnly || IsWindowVisible(hWnd)))
            return hWnd;
    }
    return 0;
}

struct ChildSearch {
    int id;
    HWND found;
};

BOOL CALLBACK ChildProc(HWND hWnd, LPARAM lp)
{
    ChildSearch *s = reinterpret_cast<ChildSearch *>(lp);
    // EnumChildWindows walks descendants at every depth, so this can match a grandchild too.
    if (GetDlgCtrlID(hWnd) == s->id) {
        s->found = hWnd;
        // Returning FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CountProc(HWND, LPARAM lp)
{
    ++*reinterpret_cast<int *>(lp);
    return TRUE;
}
} // namespace

std::vector<HWND> TopLevelWindows(DWORD pid)
{
    TopLevels s = { pid, std::vector<HWND>() };
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND FindTopLevel(DWORD pid, const char *cls, const wchar_t *title) { return FindTop(pid, cls, title, false); }

HWND FindMessageBox(DWORD pid, const wchar_t *title) { return FindTop(pid, "#32770", title, true); }

HWND FindControl(HWND root, int id)
{
    ChildSearch s = { id, 0 };
    EnumChildWindows(root, ChildProc, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

int CountDescendants(HWND root)
{
    int n = 0;
    EnumChildWindows(root, CountProc, reinterpret_cast<LPARAM>(&n));
    return n;
}

std::wstring ClassOf(HWND hWnd)
{
    wchar_t cls[128];
    int n = GetClassNameW(hWnd, cls, 128);
    // GetClassNameW returns 0 on failure, which gives an empty string.
    return std::wstring(cls, n > 0 ? n : 0);
}

std::wstring TextOf(HWND hWnd)
{
    DWORD_PTR len = 0;
    // The timeout keeps a hung window from blocking the test, and the marker text sets such a
    // window apart from one with empty text.
    if (!SendMessageTimeoutW(hWnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kWaitMs, &len))
        return L"<no answer>";
    // Two extra characters leave room for the terminator; got limits the result to what WM_GETTEXT
    // actually copied.
    std::vector<wchar_t> buf(len + 2);
    DWORD_PTR got = 0;
    SendMessageTimeoutW(hWnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(&buf[0]), SMTO_NORMAL, kWaitMs, &got);
    return std::wstring(&buf[0], got);
}

LONG StyleOf(HWND hWnd) { return GetWindowLongA(hWnd, GWL_STYLE); }

RECT RectInParent(HWND hWnd)
{
    RECT r;
    GetWindowRect(hWnd, &r);
    // The two POINTs of the RECT are both corners, converted from screen to parent client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(hWnd), reinterpret_cast<POINT *>(&r), 2);
    return r;
}

std::wstring ComboItem(HWND hCombo, int index)
{
    LRESULT len = SendMessageW(hCombo, CB_GETLBTEXTLEN, index, 0);
    if (len == CB_ERR)
        return L"<none>";
    std::vector<wchar_t> buf(len + 1);
    SendMessageW(hCombo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&buf[0]));
    return std::wstring(&buf[0], len);
}

std::wstring TabItemText(HWND hTab, int index)
{
    // The item and its text are written in the tab control's own process:
    // the system carries no tab control message's pointers across.
    DWORD pid = 0;
    GetWindowThreadProcessId(hTab, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return L"<no process>";
    enum { kChars = 260 };
    struct Remote {
        TCITEMW item;
        wchar_t text[kChars];
    };
    // A single block holds both the item and its text buffer, so pszText can point into the same
    // remote allocation.
    Remote *remote = static_cast<Remote *>(VirtualAllocEx(process, 0, sizeof(Remote), MEM_COMMIT, PAGE_READWRITE));
    std::wstring out = L"<none>";
    if (remote) {
        Remote local = Remote();
        local.item.mask = TCIF_TEXT;
        // This address is valid only in the tab control's process.
        local.item.pszText = remote->text;
        local.item.cchTextMax = kChars;
        SIZE_T done = 0;
        if (WriteProcessMemory(process, remote, &local, sizeof local, &done)
            && SendMessageW(hTab, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&remote->item))
            && ReadProcessMemory(process, remote, &local, sizeof local, &done)) {
            // Terminates the text in case the control filled the whole buffer without a
            // terminator.
            local.text[kChars - 1] = 0;
            // The control may point at its own copy instead.
            if (local.item.pszText == remote->text)
                out = local.text;
            else
                out = L"<elsewhere>";
        }
        // Freed on every path once the allocation succeeded.
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return out;
}

double ShareOfColour(HWND hWnd, COLORREF colour)
{
    int w = 0, h = 0;
    // Every second pixel in each direction is sampled: a 10 x 6 client area gives 5 x 3 = 15
    // points, and 6 matches give 0.4.
    const std::vector<DWORD> shown = ClientPixels(hWnd, &w, &h);
    // An empty client area returns 0 before the division by the point count.
    if (shown.empty())
        return 0;
    const DWORD rgb = PixelOfColour(colour);
    int points = 0, same = 0;
    for (int y = 0; y < h; y += 2) {
        for (int x = 0; x < w; x += 2) {
            ++points;
            if (shown[static_cast<size_t>(y) * w + x] == rgb)
                ++same;
        }
    }
    return static_cast<double>(same) / points;
}

std::vector<DWORD> ClientPixels(HWND hWnd, int *width, int *height)
{
    RECT rc = RECT();
    // The client rectangle starts at 0,0, so right and bottom are the width and height.
    GetClientRect(hWnd, &rc);
    *width = rc.right;
    *height = rc.bottom;
    if (*width <= 0 || *height <= 0)
        return std::vector<DWORD>();
    HDC wdc = GetDC(hWnd);
    HBITMAP copy = CreateCompatibleBitmap(wdc, *width, *height);
    HDC mem = CreateCompatibleDC(wdc);
    HGDIOBJ old = SelectObject(mem, copy);
    // Copies what the window's DC shows at this moment.
    BitBlt(mem, 0, 0, *width, *height, wdc, 0, 0, SRCCOPY);
    // The copy is taken out of the memory DC before BitmapPixels reads it.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(hWnd, wdc);
    std::vector<DWORD> out = copy ? BitmapPixels(copy, *width, *height) : std::vector<DWORD>();
    DeleteObject(copy);
    return out;
}

HWND WaitForMessageBox(DWORD pid, const wchar_t *title, DWORD timeoutMs)
{
    HWND box = 0;
    // The assignment inside the lambda keeps the box found by the last poll.
    WaitUntil([&] { return (box = FindMessageBox(pid, title)) != 0; }, timeoutMs);
    return box;
}

bool NoMessageBox(DWORD pid, DWORD timeoutMs)
{
    // True only when the whole wait passed without any box of the process.
    return !WaitUntil([&] { return FindMessageBox(pid) != 0; }, timeoutMs);
}

std::wstring MessageBoxText(HWND box)
{
    // The text is the box's one static control that is not the icon.
    HWND text = GetDlgItem(box, 0xFFFF);
    // Without that control, the text is empty.
    return text ? TextOf(text) : L"";
}

void PressButton(HWND box, int id)
{
    // Carries the button's handle as lParam, like the button's own click notification, and is
    // posted so that the call returns at once.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

std::string GameRecordPath(const std::string &folder) { return folder + "\\" + record::kFileName; }

GameRecord WaitForGameRecord(const std::string &folder, DWORD timeoutMs)
{
    const std::string path = GameRecordPath(folder);
    std::string text;
    // The record counts as complete once the line of its last key ends in a newline.
    const std::string last = std::string(record::kLastKey) + "=";
    WaitUntil([&] {
        text = ReadFileBytes(path);
        const size_t at = text.find(last);
        return at != std::string::npos && text.find('\n', at) != std::string::npos;
    }, timeoutMs);
    GameRecord record;
    size_t at = 0;
    // Only lines ended by '\n' are parsed, and a trailing '\r' is removed, so "cwd=C:\x\r\n" gives
    // key cwd and value C:\x. The split is at the first '=', and a repeated key keeps its later
    // value.
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos)
            break;
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line[line.size() - 1] == '\r')
            line.resize(line.size() - 1);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            record[line.substr(0, eq)] = line.substr(eq + 1);
        at = end + 1;
    }
    return record;
}

void PickComboItem(HWND hCombo, int position)
{
    // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent to it by hand, as a user's
    // pick would send it.
    SendMessageW(hCombo, CB_SETCURSEL, position, 0);
    SendMessageW(GetParent(hCombo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hCombo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hCombo));
}

void Click(HWND hButton)
{
    // BM_CLICK presses it as the mouse would: a check box toggles and the
    // parent gets BN_CLICKED. Posted, because the click may open a modal
    // box that waits for this very test to answer it.
    PostMessageW(hButton, BM_CLICK, 0, 0);
}

} // namespace kit
