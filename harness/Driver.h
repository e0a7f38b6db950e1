// Drives a real Hoza.exe from outside, as a user would: start it in a
// folder, find its window and controls, send them messages, answer its
// message boxes, read back what its window paints, wait for its exit. Every
// wait is bounded.
#ifndef HOZA_HARNESS_DRIVER_H
#define HOZA_HARNESS_DRIVER_H

#include "Contract.h"
#include "Bitmaps.h"

#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kit {

enum { kWaitMs = 15000 };

// Folder of the running test program, where Hoza.exe is built.
std::string BuildDir();
std::string LauncherExe();
std::string StandInExe();

// A Hoza.exe process under test.
class HozaProcess {
public:
    HozaProcess();
    ~HozaProcess(); // ends the process if it still runs
    bool Start(const std::string &exe, const std::string &cwd);
    // In a folder named beyond the code page, as a user's shell starts it.
    bool Start(const std::string &exe, const std::wstring &cwd);
    // The launcher's main window (class "HozaDialog"), or null.
    HWND WaitForWindow(DWORD timeoutMs = kWaitMs);
    // Start, then WaitForWindow: null when it did not start or show.
    HWND Open(const std::string &cwd, const std::string &exe = LauncherExe());
    HWND Open(const std::wstring &cwd, const std::string &exe = LauncherExe());
    // True with the exit code once the process ended within the time.
    bool WaitExit(DWORD *code, DWORD timeoutMs = kWaitMs);
    bool Running() const;
    DWORD pid() const { return m_pi.dwProcessId; }
    HANDLE process() const { return m_pi.hProcess; }

private:
    HozaProcess(const HozaProcess &);
    HozaProcess &operator=(const HozaProcess &);
    PROCESS_INFORMATION m_pi;
};

// Waits for the end of a started launcher, noting whether a message box of
// it showed up meanwhile (one that nobody answers keeps it running).
bool WaitExitWatchingBoxes(const HozaProcess &l, DWORD *code, bool *sawBox, DWORD timeoutMs = kWaitMs);

// Runs the launcher in cwd and waits for its end: the exit code, and
// whether any window of it appeared meanwhile.
bool RunToExit(const std::string &cwd, DWORD *code, bool *sawWindow, DWORD timeoutMs = kWaitMs);

// Every top-level window of a process (of any, for pid 0), hidden ones too.
std::vector<HWND> TopLevelWindows(DWORD pid);
// A top-level window of a process (any, for pid 0), by class (and title,
// when given).
HWND FindTopLevel(DWORD pid, const char *cls, const wchar_t *title = 0);
// A message box of a process with this title (any, when null). A message
// box is a visible dialog window ("#32770"): one still being made, hidden,
// is none yet. Every wait and check of boxes here means that.
HWND FindMessageBox(DWORD pid, const wchar_t *title = 0);
// The first descendant of root with this control id.
HWND FindControl(HWND root, int id);
// How many descendants root has, at any depth.
int CountDescendants(HWND root);

std::wstring ClassOf(HWND hWnd);
std::wstring TextOf(HWND hWnd);
LONG StyleOf(HWND hWnd);
// Rectangle in the parent's client coordinates.
RECT RectInParent(HWND hWnd);
std::wstring ComboItem(HWND hCombo, int index);
// The text of a tab control's item, in any process.
std::wstring TabItemText(HWND hTab, int index);

// The share (0 to 1) of a grid of points in hWnd's client area that show
// exactly this colour, as painted now.
double ShareOfColour(HWND hWnd, COLORREF colour);

// What hWnd's client area shows now, read in one piece: 0x00RRGGBB
// pixels, top row first, with its size.
std::vector<DWORD> ClientPixels(HWND hWnd, int *width, int *height);

// A message box of the process with this title, or null after the time.
HWND WaitForMessageBox(DWORD pid, const wchar_t *title, DWORD timeoutMs = kWaitMs);
// True when no such box shows up within the time.
bool NoMessageBox(DWORD pid, DWORD timeoutMs);
std::wstring MessageBoxText(HWND box);
// Presses IDYES, IDNO, IDCANCEL or IDOK.
void PressButton(HWND box, int id);

// As a user's pick: select position p in a list and tell its page.
void PickComboItem(HWND hCombo, int position);
// As a user's click on a button or check box; returns at once, so wait for
// its effect.
void Click(HWND hButton);

// The stand-in game player, started from folder, writes game-record.txt
// there: key=value lines for path, cwd, cmdline, ButtonAssign (hex) and the
// four switches. The record by key once it is complete, or what was there
// when the time was up (empty when nothing was).
typedef std::map<std::string, std::string> GameRecord;
std::string GameRecordPath(const std::string &folder);
GameRecord WaitForGameRecord(const std::string &folder, DWORD timeoutMs = kWaitMs);

// Waits until pred() holds or the time is up; returns pred().
template <class Pred>
bool WaitUntil(Pred pred, DWORD timeoutMs = kWaitMs)
{
    DWORD start = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - start > timeoutMs)
            return pred();
        Sleep(20);
    }
    return true;
}

// Every (x, y) of the two lists, row by row.
inline std::vector<POINT> Grid(const std::vector<LONG> &xs, const std::vector<LONG> &ys)
{
    std::vector<POINT> out;
    for (LONG y : ys)
        for (LONG x : xs)
            out.push_back(POINT{ x, y });
    return out;
}

// Reads the painted picture back from the launcher's window at the points
// given in picture coordinates, redrawn each time, until it matches or the
// time is up. The report lists the first points that differ and how many
// did. The picture lies at originX of the client area.
template <class Expected>
bool PictureMatches(HWND hWnd, const std::vector<POINT> &points, Expected expected, std::string *report,
                    LONG originX = contract::kPictureX)
{
    return WaitUntil([&] {
        report->clear();
        RedrawWindow(hWnd, 0, 0, RDW_INVALIDATE | RDW_UPDATENOW);
        int w = 0, h = 0;
        const std::vector<DWORD> shown = ClientPixels(hWnd, &w, &h);
        size_t differ = 0;
        for (const POINT &p : points) {
            const LONG x = originX + p.x;
            COLORREF got = CLR_INVALID;
            if (x >= 0 && x < w && p.y >= 0 && p.y < h) {
                got = ColourOfPixel(shown[static_cast<size_t>(p.y) * w + x]);
            }
            COLORREF want = expected(p.x, p.y);
            if (got != want && differ++ < 12) {
                char line[96];
                std::sprintf(line, "(%ld,%ld): painted %06lx, expected %06lx\n", p.x, p.y, got, want);
                *report += line;
            }
        }
        if (differ > 12)
            *report += "and " + std::to_string(differ - 12) + " more points\n";
        return differ == 0;
    }, 5000);
}

} // namespace kit

#endif
