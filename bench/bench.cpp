// The figures of scripts/bench.sh beside their limits: the finder against a
// bare walk of the same tree, the launcher's start-up and peak memory
// against the same window without the launcher (barewin), and for
// reference against the smallest window program (minwin), the start-up in
// a chain of links cut off at the bottom against the same chain without
// the cut, the file sizes, and how long the gamepad's search holds the
// message loop when a joystick call is slow. It prints figures and fails on no time; it fails only when
// something is broken.
//
// HozaBench <trees> <runs> <Hoza.exe> <barewin.exe> <minwin.exe> [<arch> <Hoza.exe> <minwin.exe>]...
// <trees> holds the folders game, flat, deep, big, small, bigini, chain-long
// and chain-bare. The first
// three programs are started here; each triple after them is only measured
// as files (the build of each architecture).
#include "../src/launch/FindFile.h"
#include "../src/pages/PadWatch.h"
#include "../src/state/HozaDialog.h"

#include <psapi.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const DWORD kWaitMs = 30000;
int g_runs = 9;

double NowMs()
{
    static LARGE_INTEGER freq;
    if (!freq.QuadPart)
        QueryPerformanceFrequency(&freq);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Fail(const std::string &what)
{
    std::printf("bench failed: %s\n", what.c_str());
    std::exit(1);
}

// One line of the table; a goal of 0 means shown for comparison only.
struct Row {
    std::string figure;
    std::string build;
    int decimals;
    double launcher, limit, ratio, goal;
};
std::vector<Row> g_rows;

// What is timed here is of this program's own build: where the kernel runs
// no 32-bit code, the 64-bit one, as emulation would time the emulator.
const char *const kTimedBuild = sizeof(void *) == 4 ? "i686" : "x86_64";
std::string g_rowBuild = kTimedBuild;

void AddRow(const std::string &figure, int decimals, double launcher, double limit, double ratio, double goal)
{
    Row row = { figure, g_rowBuild, decimals, launcher, limit, ratio, goal };
    g_rows.push_back(row);
}

// The ratio of a timed figure: the median of each run's own ratio, as both
// sides of a run are timed back to back and so share the machine's load of
// the moment, which drifts a lot more than the figures differ.
double PairedRatio(const std::vector<double> &launcher, const std::vector<double> &limit)
{
    std::vector<double> r;
    for (size_t i = 0; i < launcher.size(); ++i)
        r.push_back(launcher[i] / limit[i]);
    return Median(r);
}

void PrintTable()
{
    std::printf("\n%-52s %-6s %12s %12s %7s %6s  %s\n", "figure", "build", "launcher", "limit", "ratio", "goal", "met");
    for (size_t i = 0; i < g_rows.size(); ++i) {
        const Row &r = g_rows[i];
        std::printf("%-52s %-6s %12.*f %12.*f %7.3f", r.figure.c_str(), r.build.c_str(), r.decimals, r.launcher,
                    r.decimals, r.limit, r.ratio);
        if (r.goal > 0)
            std::printf(" %6.2f  %s\n", r.goal, r.ratio <= r.goal ? "yes" : "no");
        else
            std::printf(" %6s  %s\n", "-", "-");
    }
}

// ---- Search -------------------------------------------------------------

// The same join as the finder's: "a\b", or false when it would not fit.
bool Join(char *out, const char *a, const char *b)
{
    size_t la = std::strlen(a), lb = std::strlen(b);
    if (la + 1 + lb >= MAX_PATH)
        return false;
    std::memmove(out, a, la);
    out[la] = '\\';
    std::memcpy(out + la + 1, b, lb + 1);
    return true;
}

bool IsDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// What a counted walk saw: listing calls, and the tree's shape.
struct Tally {
    long firsts, nexts, files, folders, depth;
};
Tally g_tally;

HANDLE WINAPI CountedFirst(LPCSTR pattern, LPWIN32_FIND_DATAA entry)
{
    ++g_tally.firsts;
    return FindFirstFileA(pattern, entry);
}

BOOL WINAPI CountedNext(HANDLE h, LPWIN32_FIND_DATAA entry)
{
    ++g_tally.nexts;
    return FindNextFileA(h, entry);
}

// The same for the finder, which lists in the wide form.
HANDLE WINAPI CountedFirstW(LPCWSTR pattern, LPWIN32_FIND_DATAW entry)
{
    ++g_tally.firsts;
    return FindFirstFileW(pattern, entry);
}

BOOL WINAPI CountedNextW(HANDLE h, LPWIN32_FIND_DATAW entry)
{
    ++g_tally.nexts;
    return FindNextFileW(h, entry);
}

// The limit of a search: the same depth-first walk in the same order with
// the same paths built, and no matching. kCount tallies (untimed runs only).
template <bool kCount>
void BareWalk(const char *dir, long level)
{
    char pattern[MAX_PATH];
    if (!Join(pattern, dir, "*.*"))
        return;
    WIN32_FIND_DATAA entry;
    HANDLE h = kCount ? CountedFirst(pattern, &entry) : FindFirstFileA(pattern, &entry);
    if (h == INVALID_HANDLE_VALUE)
        return;
    if (kCount) {
        ++g_tally.folders;
        g_tally.depth = std::max(g_tally.depth, level);
    }
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            char subdir[MAX_PATH];
            if (!IsDot(entry.cFileName) && Join(subdir, dir, entry.cFileName))
                BareWalk<kCount>(subdir, level + 1);
        } else if (kCount) {
            ++g_tally.files;
        }
    } while (kCount ? CountedNext(h, &entry) : FindNextFileA(h, &entry));
    FindClose(h);
}

// What start-up looks for, in one walk; no tree holds either but the
// small game folder.
const char *const kStartFiles[] = { "hoza.ini", "hoza.bmp" };

unsigned FindStartFiles(const char *dir, char (&results)[2][MAX_PATH])
{
    char *const out[] = { results[0], results[1] };
    return FindFilesRecursive(kStartFiles, out, 2, dir);
}

// The finder's miss ("hoza.ini", which no tree holds), its hit (the tree's
// game.exe, listed last) and the start-up's two names, which miss too,
// checked once while counting the calls.
void CheckFinder(const std::string &root, Tally *miss, Tally *hit, Tally *both)
{
    FindFileApi plain = g_FindFileApi;
    g_FindFileApi.findFirst = CountedFirstW;
    g_FindFileApi.findNext = CountedNextW;

    char result[MAX_PATH], untouched[MAX_PATH];
    std::memset(result, 0x5a, sizeof result);
    std::memcpy(untouched, result, sizeof result);
    g_tally = Tally();
    if (FindFileRecursive("hoza.ini", root.c_str(), result) || std::memcmp(result, untouched, sizeof result))
        Fail("the finder's miss in " + root + " found something or wrote its result");
    *miss = g_tally;

    g_tally = Tally();
    std::string r = FindFileRecursive("game.exe", root.c_str(), result) ? result : "";
    const std::string tail = "\\game.exe";
    if (r.size() < tail.size() || r.compare(r.size() - tail.size(), tail.size(), tail) != 0)
        Fail("the finder found no game.exe in " + root);
    *hit = g_tally;

    char pair[2][MAX_PATH];
    g_tally = Tally();
    if (FindStartFiles(root.c_str(), pair))
        Fail("the finder found hoza.ini or hoza.bmp in " + root);
    *both = g_tally;

    g_FindFileApi = plain;
}

// Times the finder's miss, hit and two-name miss against the bare walk.
void BenchSearch(const std::string &trees, const char *name, const char *label)
{
    const std::string root = trees + "\\" + name;
    const char *dir = root.c_str();

    g_tally = Tally(); // also warms the cache
    double warmMs = NowMs();
    BareWalk<true>(dir, 1);
    warmMs = NowMs() - warmMs;
    Tally bare = g_tally;
    if (bare.files == 0)
        Fail("no tree at " + root);
    Tally miss, hit, both;
    CheckFinder(root, &miss, &hit, &both);

    // Each round runs all four, in a rotating order, so drift hits all alike.
    // A small tree gets more rounds (about 3 s of walks of each kind, at most
    // 5 times as many): its short walks suffer most from the noise.
    int rounds = std::max(g_runs, std::min(5 * g_runs, static_cast<int>(3000 / std::max(warmMs, 1.0))));
    std::printf("%-13s %6ld files, %4ld folders, %3ld levels, %2d runs; FindFirstFile+FindNextFile"
                " calls (A: bare, W: the finder): bare %ld+%ld, miss %ld+%ld, hit %ld+%ld, both %ld+%ld\n",
                label, bare.files, bare.folders, bare.depth, rounds, bare.firsts, bare.nexts,
                miss.firsts, miss.nexts, hit.firsts, hit.nexts, both.firsts, both.nexts);
    std::vector<double> times[4];
    char result[MAX_PATH], pair[2][MAX_PATH];
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 4; ++k) {
            int which = (r + k) % 4;
            double t0 = NowMs();
            if (which == 0)
                BareWalk<false>(dir, 1);
            else if (which == 3)
                FindStartFiles(dir, pair);
            else
                FindFileRecursive(which == 1 ? "hoza.ini" : "game.exe", dir, result);
            times[which].push_back(NowMs() - t0);
        }
    }
    const std::string figure = std::string(" ") + label + " (ms)";
    AddRow("search miss," + figure, 2, Median(times[1]), Median(times[0]), PairedRatio(times[1], times[0]), 1.05);
    AddRow("search hit," + figure, 2, Median(times[2]), Median(times[0]), PairedRatio(times[2], times[0]), 1.05);
    AddRow("search both start files," + figure, 2, Median(times[3]), Median(times[0]), PairedRatio(times[3], times[0]), 1.05);
}

// ---- Start-up and memory ------------------------------------------------

struct ShownWindow {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchShown(HWND hWnd, LPARAM lParam)
{
    ShownWindow *w = reinterpret_cast<ShownWindow *>(lParam);
    DWORD pid = 0;
    char cls[32];
    GetWindowThreadProcessId(hWnd, &pid);
    if (pid == w->pid && IsWindowVisible(hWnd) && GetClassNameA(hWnd, cls, sizeof cls) &&
        std::strcmp(cls, "HozaDialog") == 0) {
        w->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

struct Started {
    double ms, peakKiB, peakPrivateKiB;
};

// From just before CreateProcess until the program idles with its window
// shown; then its peak working set so far, and a WM_CLOSE it must obey.
Started StartOnce(const std::string &exe, const std::string &cwd)
{
    STARTUPINFOA si;
    std::memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    std::string cmd = "\"" + exe + "\"";
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');

    double t0 = NowMs();
    if (!CreateProcessA(exe.c_str(), &line[0], 0, 0, FALSE, 0, 0, cwd.c_str(), &si, &pi))
        Fail("cannot start " + exe);
    WaitForInputIdle(pi.hProcess, kWaitMs);
    ShownWindow w = { pi.dwProcessId, 0 };
    for (;;) {
        EnumWindows(MatchShown, reinterpret_cast<LPARAM>(&w));
        if (w.found || NowMs() - t0 > kWaitMs || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
            break;
        Sleep(1);
    }
    Started s = { NowMs() - t0, 0, 0 };

    PROCESS_MEMORY_COUNTERS pmc;
    if (GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc)) {
        s.peakKiB = static_cast<double>(pmc.PeakWorkingSetSize) / 1024;
        s.peakPrivateKiB = static_cast<double>(pmc.PeakPagefileUsage) / 1024;
    }
    bool closed = w.found && PostMessageA(w.found, WM_CLOSE, 0, 0) &&
                  WaitForSingleObject(pi.hProcess, kWaitMs) == WAIT_OBJECT_0;
    if (!closed) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, kWaitMs);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (!w.found)
        Fail(exe + " showed no window in " + cwd);
    if (!closed)
        Fail(exe + " did not end on WM_CLOSE");
    return s;
}

// Limit (a): barewin's start. Limit (b) adds the one full walk that the
// launcher's search for hoza.ini and hoza.bmp must make in the big tree,
// timed as a bare walk in the same rounds, so that the load of the moment
// is alike.
// minwin's start is timed in the same rounds, for reference.
void BenchStart(const std::string &trees, const std::string &hoza, const std::string &barewin,
                const std::string &minwin)
{
    // The launcher is single-instance: another one would make ours quit.
    HANDLE other = OpenMutexA(SYNCHRONIZE, FALSE, "_HOZA_MUTEX_");
    if (other) {
        CloseHandle(other);
        Fail("another launcher runs in this Wine prefix");
    }
    const std::string small = trees + "\\small", big = trees + "\\big";
    StartOnce(minwin, small); // first starts load and map more: untimed
    StartOnce(barewin, small);
    StartOnce(hoza, small);

    std::vector<double> tMin, tBare, tSmall, tBig, limitBig, memMin, memBare, memHoza;
    for (int r = 0; r < g_runs; ++r) {
        // The three small starts in a rotating order: none always follows
        // the same one, whose exit may still be winding down.
        Started s[3];
        for (int k = 0; k < 3; ++k) {
            int which = (r + k) % 3;
            s[which] = StartOnce(which == 0 ? minwin : which == 1 ? barewin : hoza, small);
        }
        double t0 = NowMs();
        BareWalk<false>(big.c_str(), 1);
        double walkMs = NowMs() - t0;
        Started b = StartOnce(hoza, big);
        tMin.push_back(s[0].ms);
        tBare.push_back(s[1].ms);
        tSmall.push_back(s[2].ms);
        tBig.push_back(b.ms);
        limitBig.push_back(s[1].ms + walkMs);
        memMin.push_back(s[0].peakKiB);
        memBare.push_back(s[1].peakKiB);
        memHoza.push_back(s[2].peakKiB);
    }
    AddRow("start-up, small game folder (ms)", 1, Median(tSmall), Median(tBare), PairedRatio(tSmall, tBare), 1.1);
    AddRow("start-up, 100,000 files (ms)", 1, Median(tBig), Median(limitBig), PairedRatio(tBig, limitBig), 1.1);
    AddRow("peak working set, idle (KiB)", 0, Median(memHoza), Median(memBare), Median(memHoza) / Median(memBare), 1.1);
    AddRow("start-up, small game folder, vs minwin (ms)", 1, Median(tSmall), Median(tMin), PairedRatio(tSmall, tMin), 0);
    AddRow("peak working set, idle, vs minwin (KiB)", 0, Median(memHoza), Median(memMin), Median(memHoza) / Median(memMin), 0);
}

// The launcher's peak with a hoza.ini of 100 MB against its peak with the
// small folder's, plus the 20 MB that a hoza.ini of any size may add.
void BenchBigIni(const std::string &trees, const std::string &hoza)
{
    const std::string small = trees + "\\small", big = trees + "\\bigini";
    std::vector<double> wsBig, privBig, limitWs, limitPriv;
    const double allowedKiB = 20 * 1024;
    for (int r = 0; r < 3; ++r) {
        Started s = StartOnce(hoza, small), b = StartOnce(hoza, big);
        wsBig.push_back(b.peakKiB);
        limitWs.push_back(s.peakKiB + allowedKiB);
        limitPriv.push_back(s.peakPrivateKiB + allowedKiB);
        privBig.push_back(b.peakPrivateKiB);
    }
    AddRow("peak working set, 100 MB hoza.ini (KiB)", 0, Median(wsBig), Median(limitWs),
           Median(wsBig) / Median(limitWs), 1.0);
    AddRow("peak private bytes, 100 MB hoza.ini (KiB)", 0, Median(privBig), Median(limitPriv),
           Median(privBig) / Median(limitPriv), 1.0);
}

// Start-up in a chain of folders each holding eight links to the next,
// whose bottom holds a name too long for any path, against the same chain
// without it: a link is entered again only where a shorter path lets what
// was cut off fit, so the name costs the walk nothing.
void BenchChainStart(const std::string &trees, const std::string &hoza)
{
    const std::string cut = trees + "\\chain-long\\top", bare = trees + "\\chain-bare\\top";
    FindFileApi plain = g_FindFileApi;
    g_FindFileApi.findFirst = CountedFirstW;
    g_FindFileApi.findNext = CountedNextW;
    long listings[2];
    char pair[2][MAX_PATH];
    for (int i = 0; i < 2; ++i) {
        g_tally = Tally();
        if (FindStartFiles((i ? bare : cut).c_str(), pair))
            Fail("the finder found hoza.ini or hoza.bmp in a chain of links");
        listings[i] = g_tally.firsts;
    }
    g_FindFileApi = plain;
    if (listings[1] < 2)
        Fail("no chain of links at " + bare);
    std::printf("chain of links, 8 a folder, %ld folders; FindFirstFileW calls of the start files' search:"
                " with the name too long for any path %ld, without it %ld\n",
                listings[1] - 1, listings[0], listings[1]);

    StartOnce(hoza, cut); // the first start in each is untimed
    StartOnce(hoza, bare);
    std::vector<double> tCut, tBare;
    for (int r = 0; r < g_runs; ++r) {
        for (int k = 0; k < 2; ++k) {
            if ((r + k) % 2)
                tBare.push_back(StartOnce(hoza, bare).ms);
            else
                tCut.push_back(StartOnce(hoza, cut).ms);
        }
    }
    AddRow("start-up, chain of links, a name too long (ms)", 1, Median(tCut), Median(tBare), PairedRatio(tCut, tBare), 1.1);
}

// ---- Gamepad search -----------------------------------------------------

// A joystick driver that takes 5 ms to say that a joystick is not there
// (Wine's own answers at once); the longest call, as timed.
const double kSlowJoystickMs = 5;
double g_longestJoystickMs;

MMRESULT WINAPI SlowAbsentJoystick(UINT, LPJOYINFOEX)
{
    const double t0 = NowMs();
    double t;
    while ((t = NowMs() - t0) < kSlowJoystickMs) {
    }
    g_longestJoystickMs = std::max(g_longestJoystickMs, t);
    return JOYERR_UNPLUGGED;
}

// Stands in for the Gamepad page, whose timer drives the pad's polling.
LRESULT CALLBACK PadPageProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER) {
        OnPadTimer(g_pDialog, wParam);
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// The longest time that the launcher's pad code holds the message loop
// while it looks for a pad and none answers: the page shown (its first
// look) and every message for 1.1 s after; against the longest single
// call of the slow joystick.
void BenchPadSearch()
{
    WNDCLASSA wc = WNDCLASSA();
    wc.lpfnWndProc = PadPageProc;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = "HozaBenchPadPage";
    RegisterClassA(&wc);
    HWND hPage = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, 0, 0, wc.hInstance, 0);
    if (!hPage)
        Fail("cannot make the stand-in Gamepad page");
    CHozaDialog::GetInstance()->m_hPageGamepad = hPage; // destroyed with it
    g_pfnJoyGetPosEx = SlowAbsentJoystick;

    std::vector<double> held, call;
    for (int r = 0; r < g_runs; ++r) {
        g_longestJoystickMs = 0;
        ShowWindow(hPage, SW_SHOWNOACTIVATE);
        double t0 = NowMs();
        UpdatePadWatch(g_pDialog);
        double most = NowMs() - t0;
        const double start = NowMs();
        while (NowMs() - start < 1100) {
            MSG msg;
            if (!PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, 0, FALSE, 5, QS_ALLINPUT);
                continue;
            }
            t0 = NowMs();
            DispatchMessageA(&msg);
            most = std::max(most, NowMs() - t0);
        }
        ShowWindow(hPage, SW_HIDE);
        UpdatePadWatch(g_pDialog); // stops: the next run looks afresh
        if (g_longestJoystickMs == 0)
            Fail("the pad code asked for no joystick");
        held.push_back(most);
        call.push_back(g_longestJoystickMs);
    }
    CHozaDialog::ReleaseInstance();
    g_pfnJoyGetPosEx = 0;
    AddRow("pad search, longest hold, 5 ms joystick (ms)", 2, Median(held), Median(call), PairedRatio(held, call), 1.1);
}

// ---- Size ---------------------------------------------------------------

// The file's size, and that size less the raw size of its .rsrc section.
void FileSizes(const std::string &file, double *all, double *lessResources)
{
    std::FILE *f = std::fopen(file.c_str(), "rb");
    if (!f)
        Fail("cannot read " + file);
    std::vector<unsigned char> b;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        b.insert(b.end(), buf, buf + n);
    std::fclose(f);

    LONG pe = 0;
    IMAGE_FILE_HEADER fh;
    if (b.size() >= 0x40)
        std::memcpy(&pe, &b[0x3c], sizeof pe);
    if (pe <= 0 || b.size() < pe + 4 + sizeof fh || std::memcmp(&b[pe], "PE\0\0", 4) != 0)
        Fail(file + " is no PE file");
    std::memcpy(&fh, &b[pe + 4], sizeof fh);
    size_t at = pe + 4 + sizeof fh + fh.SizeOfOptionalHeader;
    *all = *lessResources = static_cast<double>(b.size());
    for (WORD i = 0; i < fh.NumberOfSections && at + sizeof(IMAGE_SECTION_HEADER) <= b.size(); ++i) {
        IMAGE_SECTION_HEADER sh;
        std::memcpy(&sh, &b[at], sizeof sh);
        at += sizeof sh;
        if (std::strncmp(reinterpret_cast<const char *>(sh.Name), ".rsrc", IMAGE_SIZEOF_SHORT_NAME) == 0)
            *lessResources -= sh.SizeOfRawData;
    }
}

const double kShippedCodeLimit = 65536;

// bench.sh builds the files measured with the toolchain that built this
// program, and their size follows its version: GCC 14 makes the shipped
// file's code larger than GCC 12 does.
std::string Compiler()
{
    char name[32];
#if defined(__clang__)
    std::snprintf(name, sizeof name, "Clang %d", __clang_major__);
#elif defined(__GNUC__)
    std::snprintf(name, sizeof name, "GCC %d", __GNUC__);
#elif defined(_MSC_VER)
    std::snprintf(name, sizeof name, "MSVC %d", _MSC_VER);
#else
    std::snprintf(name, sizeof name, "compiler ?");
#endif
    return name;
}

void BenchSize(const char *arch, const std::string &hoza, const std::string &minwin)
{
    double hAll, hCode, mAll, mCode;
    g_rowBuild = arch;
    FileSizes(hoza, &hAll, &hCode);
    FileSizes(minwin, &mAll, &mCode);
    const std::string built = std::string(arch) + ", " + Compiler();
    AddRow("size, " + built + " (bytes)", 0, hAll, mAll, hAll / mAll, 0);
    AddRow("size less resources, " + built + " (bytes)", 0, hCode, mCode, hCode / mCode, 0);
    // The shipped file's own limit.
    if (std::strcmp(arch, "i686") == 0)
        AddRow("size less resources, " + built + ", vs 64 KiB (bytes)", 0, hCode, kShippedCodeLimit,
               hCode / kShippedCodeLimit, 1.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 6 || (argc - 6) % 3 != 0) {
        std::printf("usage: HozaBench <trees> <runs> <Hoza.exe> <barewin.exe> <minwin.exe>"
                    " [<arch> <Hoza.exe> <minwin.exe>]...\n");
        return 2;
    }
    const std::string trees = argv[1];
    g_runs = std::max(1, std::atoi(argv[2]));
    std::printf("medians of %d runs (search: more for small trees), ratio of a time: median of the"
                " runs' own ratios;\nlimits: search = bare walk of the same tree, start-up = barewin"
                " (+ 1 bare walk of the tree; chain of links: the same chain without the name too long),\n"
                "memory = barewin, size = minwin (and 64 KiB), pad search = one"
                " call of the slow joystick; rows \"vs minwin\":"
                " against minwin, for reference\n\n", g_runs);

    BenchSearch(trees, "game", "game folder");
    BenchSearch(trees, "flat", "flat folder");
    BenchSearch(trees, "deep", "deep tree");
    BenchSearch(trees, "big", "100,000 files");
    std::fflush(stdout);

    BenchStart(trees, argv[3], argv[4], argv[5]);
    BenchChainStart(trees, argv[3]);
    BenchBigIni(trees, argv[3]);
    BenchPadSearch();
    for (int i = 6; i + 2 < argc; i += 3)
        BenchSize(argv[i], argv[i + 1], argv[i + 2]);

    PrintTable();
    return 0;
}
