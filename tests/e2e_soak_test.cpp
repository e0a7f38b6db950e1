// A long session on the real Hoza.exe: thousands of check box clicks, list
// picks, tab switches, Resets and Applies, sent from outside as a user's
// would arrive. What the launcher holds (handles, GDI objects, windows,
// memory) must stay flat, every message must be answered, and the registry
// must hold what was last applied. Uses the HKCU of the test prefix.
#include <gtest/gtest.h>

#include "Contract.h"
#include "Driver.h"
#include "EndToEnd.h"
#include "GdiCount.h"
#include "Scratch.h"

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace contract;

// ---- What a process holds, measured from outside.

// The system handle table (class 16), which lists every process's handles;
// GetProcessHandleCount answers 0 for another process under Wine.
struct HandleEntry {
    ULONG ownerPid;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
};
struct HandleTable {
    ULONG count;
    HandleEntry entries[1];
};
const NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

long HandleCount(DWORD pid)
{
    // The table can grow between asking its size and reading it, so a few
    // tries; -1 when none fits.
    std::vector<unsigned char> buf(256 * 1024);
    NTSTATUS st = kInfoLengthMismatch;
    for (int tries = 0; tries < 8 && st == kInfoLengthMismatch; ++tries) {
        ULONG needed = 0;
        st = NtQuerySystemInformation(static_cast<SYSTEM_INFORMATION_CLASS>(16), &buf[0],
                                      static_cast<ULONG>(buf.size()), &needed);
        if (st == kInfoLengthMismatch)
            buf.resize(needed > buf.size() ? needed + 4096 : buf.size() * 2);
    }
    if (st != 0)
        return -1;
    const HandleTable *t = reinterpret_cast<const HandleTable *>(&buf[0]);
    long n = 0;
    for (ULONG i = 0; i < t->count; ++i)
        n += t->entries[i].ownerPid == pid;
    return n;
}

// USER objects. GetGuiResources is a stub here too; what the launcher makes
// of them are windows, so those are counted: every window of the process,
// top-level (the lists' drop-downs among them) and child.
long UserObjectCount(HANDLE process, DWORD pid)
{
    SetLastError(0);
    DWORD n = GetGuiResources(process, GR_USEROBJECTS);
    if (n || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return static_cast<long>(n);
    long windows = 0;
    for (HWND hWnd : kit::TopLevelWindows(pid))
        windows += 1 + kit::CountDescendants(hWnd);
    return windows;
}

// Private bytes, as the commit charge: Wine leaves PrivateUsage 0 and
// gives the process's anonymous memory, resident or swapped, here.
long long PrivateBytes(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS m;
    std::memset(&m, 0, sizeof m);
    if (!GetProcessMemoryInfo(process, &m, sizeof m))
        return -1;
    return static_cast<long long>(m.PagefileUsage);
}

struct Holdings {
    long handles, gdi, user;
    long long privateBytes;
};

Holdings Measure(const kit::HozaProcess &l)
{
    Holdings h = { HandleCount(l.pid()), kit::GdiObjectCount(l.process()), UserObjectCount(l.process(), l.pid()),
                   PrivateBytes(l.process()) };
    return h;
}

// Whether a window and every shown window in it have painted all that
// was invalidated in them.
BOOL CALLBACK FindUnpainted(HWND hWnd, LPARAM lp)
{
    if (IsWindowVisible(hWnd) && GetUpdateRect(hWnd, 0, FALSE)) {
        *reinterpret_cast<bool *>(lp) = false;
        return FALSE;
    }
    return TRUE;
}

bool Painted(HWND root)
{
    bool painted = !GetUpdateRect(root, 0, FALSE);
    if (painted)
        EnumChildWindows(root, FindUnpainted, reinterpret_cast<LPARAM>(&painted));
    return painted;
}

// ---- The session.

class E2eSoak : public kit::OpenEndToEnd {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(kit::OpenEndToEnd::SetUp());
        m_tab = kit::FindControl(m_hWnd, kIdTab);
        m_apply = kit::FindControl(m_hWnd, kIdApply);
        m_resetPad = kit::FindControl(m_hWnd, kIdResetPad);
        m_resetKey = kit::FindControl(m_hWnd, kIdResetKey);
        ASSERT_TRUE(m_tab && m_apply && m_resetPad && m_resetKey);
        for (int i = 0; i < kSwitchCount; ++i) {
            m_check[i] = kit::FindControl(m_hWnd, kIdFirstCheck + i);
            ASSERT_TRUE(m_check[i] != 0);
            m_switch[i] = kSwitchDefaults[i];
        }
        for (int k = 0; k < kAssignCount; ++k) {
            m_combo[k] = kit::FindControl(m_hWnd, kIdFirstList + k);
            ASSERT_TRUE(m_combo[k] != 0);
            m_assign[k] = kDefaultAssign[k];
        }
        Applied();
    }

    // Every message goes through here: sent, and noted when not answered.
    LRESULT Send(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        DWORD_PTR result = 0;
        ++m_sent;
        if (!SendMessageTimeoutW(hWnd, msg, wp, lp, SMTO_NORMAL, kit::kWaitMs, &result))
            ++m_unanswered;
        return static_cast<LRESULT>(result);
    }

    // The user's operations, each kept in the model of what the launcher
    // should hold.
    void Tab(int page) { Send(m_tab, TCM_SETCURFOCUS, page, 0); ++m_operations; }
    void ClickCheck(int i)
    {
        Send(m_check[i], BM_CLICK, 0, 0);
        m_switch[i] ^= 1;
        ++m_operations;
    }
    void Pick(int k, int position)
    {
        Send(m_combo[k], CB_SETCURSEL, position, 0);
        Send(GetParent(m_combo[k]), WM_COMMAND, MAKEWPARAM(kIdFirstList + k, CBN_SELCHANGE),
             reinterpret_cast<LPARAM>(m_combo[k]));
        m_assign[k] = kItemValues[position];
        ++m_operations;
    }
    void Reset(bool pad)
    {
        Send(pad ? m_resetPad : m_resetKey, BM_CLICK, 0, 0);
        for (int k = pad ? 0 : kPadCount; k < (pad ? kPadCount : kAssignCount); ++k)
            m_assign[k] = kDefaultAssign[k];
        ++m_operations;
    }
    void Apply()
    {
        Send(m_apply, BM_CLICK, 0, 0);
        Applied();
        ++m_operations;
    }
    void Applied()
    {
        std::memcpy(m_appliedAssign, m_assign, sizeof m_assign);
        std::memcpy(m_appliedSwitch, m_switch, sizeof m_switch);
    }

    // One round: each page visited once, edited, then applied; now and
    // then a Reset. Switching pages repaints the whole window, far the
    // dearest operation under emulation, so each visit makes several edits.
    void Round(int r)
    {
        Tab(0);
        for (int i = 0; i < 3; ++i)
            ClickCheck((r + i) % kSwitchCount);
        Apply();
        Tab(1);
        for (int i = 0; i < 5; ++i)
            Pick((r * 3 + i * 2) % kPadCount, (r + i * 4) % 9);
        if (r % 3 == 1)
            Reset(true);
        Apply();
        Tab(2);
        for (int i = 0; i < 5; ++i)
            Pick(kPadCount + (r * 5 + i * 3) % kKeyCount, (r * 2 + i * 5) % 9);
        if (r % 3 == 2)
            Reset(false);
        Apply();
    }

    // Lets the launcher paint each page and go idle: what Wine makes on a
    // window's first paint and keeps (its GDI objects grow with the first
    // rounds, then hold) is made, and the counts are taken at rest. Ends
    // on the last page, as a round does.
    void Settle()
    {
        for (int page = 0; page < 3; ++page) {
            Tab(page);
            ASSERT_TRUE(kit::WaitUntil([&] { return Painted(m_hWnd); })) << "page " << page << " was never painted";
            Send(m_hWnd, WM_NULL, 0, 0);
        }
    }

    HWND m_tab = 0, m_apply = 0, m_resetPad = 0, m_resetKey = 0;
    HWND m_check[kSwitchCount] = {};
    HWND m_combo[kAssignCount] = {};
    DWORD m_switch[kSwitchCount] = {};
    unsigned char m_assign[kAssignCount] = {};
    DWORD m_appliedSwitch[kSwitchCount] = {};
    unsigned char m_appliedAssign[kAssignCount] = {};
    long m_sent = 0, m_unanswered = 0, m_operations = 0;
};

TEST_F(E2eSoak, MeasuresSeeWhatAProcessHolds)
{
    // The same measures on this process: one more of each shows. A window
    // is kept open throughout: Wine makes and ends its input method window
    // with a thread's first and last ones.
    const DWORD self = GetCurrentProcessId();
    HANDLE me = GetCurrentProcess();
    HWND keeper = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
    const long handles = HandleCount(self), gdi = kit::GdiObjectCount(me), user = UserObjectCount(me, self);
    ASSERT_GT(handles, 0) << "the system handle table gave nothing";
    ASSERT_GT(gdi, 0) << "no way to count GDI objects here";
    HANDLE event = CreateEventA(0, FALSE, FALSE, 0);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HWND wnd = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(handles + 1, HandleCount(self));
    EXPECT_EQ(gdi + 1, kit::GdiObjectCount(me));
    EXPECT_EQ(user + 1, UserObjectCount(me, self));
    DestroyWindow(wnd);
    DeleteObject(brush);
    CloseHandle(event);
    EXPECT_EQ(handles, HandleCount(self));
    EXPECT_EQ(gdi, kit::GdiObjectCount(me));
    EXPECT_EQ(user, UserObjectCount(me, self));
    EXPECT_GT(PrivateBytes(me), 0);
    DestroyWindow(keeper);

    // And on the launcher.
    const Holdings h = Measure(m_launcher);
    EXPECT_GT(h.handles, 0);
    EXPECT_GT(h.gdi, 0);
    EXPECT_GT(h.user, 25 + 25 + 4 + 5) << "not all its lists, labels, boxes and buttons";
    EXPECT_GT(h.privateBytes, 0);
}

TEST_F(E2eSoak, ThousandsOfEditsLeaveTheLauncherAsItWasAndTheLastApplyInTheRegistry)
{
    // Warm-up: every operation, box, list and page at least once, so that
    // what the platform makes once and keeps is made before counting.
    const int kWarmUp = 15, kRounds = 110;
    for (int r = 0; r < kWarmUp; ++r)
        Round(r);
    ASSERT_NO_FATAL_FAILURE(Settle());
    const Holdings before = Measure(m_launcher);
    const long operationsBefore = m_operations;
    const DWORD start = GetTickCount();
    for (int r = kWarmUp; r < kWarmUp + kRounds; ++r)
        Round(r);
    const DWORD spent = GetTickCount() - start;
    ASSERT_NO_FATAL_FAILURE(Settle());
    const Holdings after = Measure(m_launcher);

    std::printf("[ figures  ] %ld operations, %ld messages in all; %ld operations in %lu ms between the counts: "
                "handles %ld -> %ld, GDI objects %ld -> %ld, windows %ld -> %ld, private bytes %lld -> %lld\n",
                m_operations, m_sent, m_operations - operationsBefore, spent, before.handles, after.handles,
                before.gdi, after.gdi, before.user, after.user, before.privateBytes, after.privateBytes);
    EXPECT_EQ(0, m_unanswered) << "messages not answered within their time";
    ASSERT_TRUE(m_launcher.Running());
    // Between the counts: 330 Applies, 330 page switches, 330 clicks, 1100
    // picks, 73 Resets. One object kept by any kind of them would exceed
    // these by far; so would 2 KB kept by each operation.
    ASSERT_GT(before.handles, 0);
    ASSERT_GT(before.gdi, 0);
    ASSERT_GT(before.privateBytes, 0);
    EXPECT_LE(after.handles, before.handles + 8);
    EXPECT_LE(after.gdi, before.gdi + 8);
    EXPECT_EQ(before.user, after.user);
    EXPECT_LE(after.privateBytes, before.privateBytes + 1024 * 1024);

    // Edits after the last Apply: shown, not saved.
    Tab(0);
    ClickCheck(2);
    Tab(1);
    Pick(0, m_assign[0] == 18 ? 1 : 8);
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(static_cast<LRESULT>(m_switch[i]), Send(m_check[i], BM_GETCHECK, 0, 0)) << kSwitchNames[i];
    for (int k = 0; k < kAssignCount; ++k) {
        EXPECT_EQ(ShownPosition(m_assign[k]), Send(m_combo[k], CB_GETCURSEL, 0, 0)) << "list " << k;
    }
    EXPECT_EQ(std::vector<unsigned char>(m_appliedAssign, m_appliedAssign + kAssignCount), kit::ReadRegBinary(kButtonAssign));
    for (int i = 0; i < kSwitchCount; ++i) {
        DWORD v = 99;
        EXPECT_TRUE(kit::ReadRegDword(kSwitchNames[i], &v)) << kSwitchNames[i];
        EXPECT_EQ(m_appliedSwitch[i], v) << kSwitchNames[i];
    }
    EXPECT_EQ(0, m_unanswered);

    // Still itself at the end: closing asks about those edits; No keeps the
    // last Apply.
    const std::string saved = kit::SettingsSnapshot();
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_NO_FATAL_FAILURE(AnswerCloseNo());
    EXPECT_EQ(saved, kit::SettingsSnapshot());
}

} // namespace

