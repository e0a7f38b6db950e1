// The real Hoza.exe at the system's DPI. At 96 with code page 932 it runs
// with the other suites and writes down the layout it finds
// (dpi-96-layout.txt beside the program); tests/dpi_runs.sh runs it again
// at 144 and 192 DPI, each on a screen as large as a real one of that DPI,
// and in other languages at 96 too, where the same layout must come out
// in proportion. HOZA_TEST_DPI names the DPI of the run. Uses the HKCU of
// the test prefix.
#include <gtest/gtest.h>

#include "Bitmaps.h"
#include "Contract.h"
#include "Driver.h"
#include "EndToEnd.h"
#include "Scoped.h"
#include "Scratch.h"

#include "../src/Display.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace contract;

int AskedDpi()
{
    const char *dpi = std::getenv("HOZA_TEST_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

const int kDpi = AskedDpi();

int Scaled(int pixels) { return MulDiv(pixels, kDpi, 96); }

std::string RecordPath() { return kit::BuildDir() + "\\dpi-96-layout.txt"; }

enum { kNoText = INT_MIN };

// One window of the launcher as it lies in its parent's client area: its
// place (a list's height is that of its drop-down), how far it reaches out
// of that area, and for the text of a label, check box or button, the room
// left around it in the font the control draws with (negative: cut off).
struct Placed {
    int x, y, width, height;
    int overhang;
    int roomX, roomY;
};
typedef std::map<std::string, Placed> Layout;

std::wstring WithoutPrefixes(const std::wstring &text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// The room around a control's text as the platform draws it: in its font,
// the default one where it has none; beside a check box's box and the gap
// after it, or within a push button's edges and focus rectangle. A font of
// the launcher's own cannot be selected here, in another process, so the
// same one is made here (OpenDisplay) and measured with.
void TextRoom(HWND h, bool button, Placed *p)
{
    const std::wstring text = WithoutPrefixes(kit::TextOf(h));
    HDC dc = GetDC(h);
    const bool ownFont = SendMessageW(h, WM_GETFONT, 0, 0) != 0;
    HGDIOBJ old = SelectObject(dc, ownFont ? g_hControlFont : GetStockObject(SYSTEM_FONT));
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    INT zero = 0;
    GetCharWidth32W(dc, L'0', L'0', &zero);
    SelectObject(dc, old);
    ReleaseDC(h, dc);

    int besideX = 0, besideY = 0;
    if (button) {
        if ((kit::StyleOf(h) & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
            besideX = GetSystemMetrics(SM_CXMENUCHECK) + zero / 2;
        } else {
            besideX = 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
            besideY = 2 * (GetSystemMetrics(SM_CYEDGE) + 1);
        }
    }
    RECT rc;
    GetClientRect(h, &rc);
    p->roomX = rc.right - size.cx - besideX;
    p->roomY = rc.bottom - size.cy - besideY;
    std::printf("text of %d: %ld x %ld in %ld x %ld, room %d x %d\n", GetDlgCtrlID(h), size.cx, size.cy, rc.right,
                rc.bottom, p->roomX, p->roomY);
}

BOOL CALLBACK Collect(HWND h, LPARAM lp)
{
    reinterpret_cast<std::vector<HWND> *>(lp)->push_back(h);
    return TRUE;
}

class Dpi : public kit::EndToEnd {
protected:
    static void SetUpTestSuite()
    {
        SetProcessDPIAware();
        OpenDisplay();
    }
    static void TearDownTestSuite() { CloseDisplay(); }

    // The window and every window in it, by a name that stays from run to
    // run: the pages by their index, the controls by their id.
    Layout Measure()
    {
        Layout out;
        RECT w, c;
        GetWindowRect(m_hWnd, &w);
        GetClientRect(m_hWnd, &c);
        out["window"] = Placed{ 0, 0, w.right - w.left, w.bottom - w.top, 0, kNoText, kNoText };
        out["client"] = Placed{ 0, 0, c.right, c.bottom, 0, kNoText, kNoText };

        std::vector<HWND> all;
        EnumChildWindows(m_hWnd, Collect, reinterpret_cast<LPARAM>(&all));
        for (HWND h : all) {
            const std::wstring cls = kit::ClassOf(h);
            std::string name;
            for (int p = 0; p < 3; ++p) {
                if (h == Page(p))
                    name = "page " + std::to_string(p);
            }
            if (name.empty())
                name = std::string(cls.begin(), cls.end()) + " " + std::to_string(GetDlgCtrlID(h));

            const RECT r = kit::RectInParent(h);
            RECT pc;
            GetClientRect(GetParent(h), &pc);
            Placed p = { r.left, r.top, r.right - r.left, r.bottom - r.top, 0, kNoText, kNoText };
            p.overhang = std::max({ 0L, -r.left, -r.top, r.right - pc.right, r.bottom - pc.bottom });
            if (cls == L"ComboBox") {
                // The height it was made with, field and drop-down: Wine
                // gives the drop-down as that less the field's own height.
                RECT dropped;
                SendMessageW(h, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
                p.height += dropped.bottom - dropped.top;
            }
            const bool button = cls == L"Button";
            if (button || cls == L"Static")
                TextRoom(h, button, &p);
            out[name] = p;
        }
        return out;
    }
};

bool Write(const Layout &layout)
{
    std::ofstream f(RecordPath().c_str(), std::ios::trunc);
    for (const auto &e : layout) {
        const Placed &p = e.second;
        f << e.first << '\t' << p.x << ' ' << p.y << ' ' << p.width << ' ' << p.height << ' ' << p.overhang << ' '
          << p.roomX << ' ' << p.roomY << '\n';
    }
    return f.good();
}

Layout Read()
{
    Layout out;
    std::ifstream f(RecordPath().c_str());
    std::string line;
    while (std::getline(f, line)) {
        const size_t tab = line.find('\t');
        std::istringstream s(line.substr(tab + 1));
        Placed p;
        s >> p.x >> p.y >> p.width >> p.height >> p.overhang >> p.roomX >> p.roomY;
        out[line.substr(0, tab)] = p;
    }
    return out;
}

TEST_F(Dpi, ScreenIsOfTheDpiAsked)
{
    HDC screen = GetDC(0);
    EXPECT_EQ(kDpi, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(0, screen);
    // The platform shrinks a window larger than the screen.
    EXPECT_GE(GetSystemMetrics(SM_CXSCREEN), Scaled(1024));
    EXPECT_GE(GetSystemMetrics(SM_CYSCREEN), Scaled(768));
}

// In Japanese, the layout's own language, and in English (hoza.ini's
// Language), whose every text fits too, each where the Japanese one is.
class DpiLayout : public Dpi, public ::testing::WithParamInterface<bool> {};

TEST_P(DpiLayout, LayoutInProportionToThatOf96)
{
    const bool english = GetParam();
    if (english)
        ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("hoza.ini"), "[Application]\r\nLanguage=en\r\n"));
    ASSERT_TRUE(Open(m_dir.path()) != 0) << "no launcher window";
    const Layout now = Measure();
    // Every control, the three pages, and the window and its client area.
    EXPECT_EQ(static_cast<size_t>(kControlCount + 3 + 2), now.size());
    // The layout at 96 DPI on a Japanese system is the one every other
    // holds to, in proportion: at another DPI, in another language.
    const bool reference = !english && kDpi == 96 && GetACP() == 932;
    if (reference) {
        EXPECT_TRUE(Write(now)) << RecordPath();
        CloseUnedited();
        return;
    }

    const Layout at96 = Read();
    ASSERT_EQ(now.size(), at96.size()) << "no record of the run at 96 DPI with code page 932 in " << RecordPath();
    for (const auto &e : at96) {
        SCOPED_TRACE(e.first);
        const auto found = now.find(e.first);
        ASSERT_TRUE(found != now.end());
        const Placed &was = e.second, &is = found->second;
        if (e.first == "window") {
            EXPECT_EQ(Scaled(was.width), is.width);
            EXPECT_EQ(Scaled(was.height), is.height);
        } else if (e.first == "client") {
            // The frame grows by less than the rest: the client area by more.
            EXPECT_GE(is.width, Scaled(was.width) - 1);
            EXPECT_GE(is.height, Scaled(was.height) - 1);
        } else {
            EXPECT_NEAR(Scaled(was.x), is.x, 2);
            EXPECT_NEAR(Scaled(was.y), is.y, 2);
            EXPECT_NEAR(Scaled(was.width), is.width, 2);
            EXPECT_NEAR(Scaled(was.height), is.height, 2);
            // Inside its parent's client area, or out no further, in
            // proportion, than at 96 (a page's Reset reaches below it).
            EXPECT_LE(is.overhang, Scaled(was.overhang) + 2);
        }
        if (english ? is.roomX != kNoText : was.roomX >= 0 && was.roomY >= 0) {
            EXPECT_GE(is.roomX, 0) << "the text is cut off";
            EXPECT_GE(is.roomY, 0) << "the text is cut off";
        }
    }
    CloseUnedited();
}

INSTANTIATE_TEST_SUITE_P(Languages, DpiLayout, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &i) {
    return std::string(i.param ? "English" : "Japanese");
});

TEST_F(Dpi, PictureFillsItsPlaceSmoothly)
{
    const COLORREF quad[4] = { RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 0) };
    ASSERT_TRUE(kit::WriteFileBytes(m_dir.Make("hoza.bmp"), kit::BitmapFile(kPictureWidth, kPictureHeight, [&](int x, int y) {
        return quad[(y < kPictureHeight / 2 ? 0 : 2) + (x < kPictureWidth / 2 ? 0 : 1)];
    })));
    ASSERT_TRUE(Open(m_dir.path()) != 0) << "no launcher window";

    // The four quarters, up to a few pixels from their edges.
    const int w = Scaled(kPictureWidth), h = Scaled(kPictureHeight);
    const std::vector<POINT> points = kit::Grid({ 3, w / 2 - 4, w / 2 + 3, w - 4 }, { 3, h / 2 - 4, h / 2 + 3, h - 4 });
    auto expected = [&](LONG x, LONG y) { return quad[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)]; };
    std::string report;
    EXPECT_TRUE(kit::PictureMatches(m_hWnd, points, expected, &report, Scaled(kPictureX))) << report;

    // Where two quarters meet, a smooth stretch blends their colours; a
    // plain copy, and a stretch that repeats pixels, shows only the four.
    int blends = 0;
    HDC dc = GetDC(m_hWnd);
    for (int d = -3; d <= 3; ++d) {
        const COLORREF across[2] = { GetPixel(dc, Scaled(kPictureX) + w / 2 + d, h / 4),
                                     GetPixel(dc, Scaled(kPictureX) + w / 4, h / 2 + d) };
        for (COLORREF c : across)
            blends += std::find(quad, quad + 4, c) == quad + 4;
    }
    ReleaseDC(m_hWnd, dc);
    if (kDpi == 96)
        EXPECT_EQ(0, blends);
    else
        EXPECT_GT(blends, 0) << "no blended pixel where the quarters meet";
    CloseUnedited();
}

HDC WINAPI NoScreenDc(HWND)
{
    return 0;
}

// Without a screen to ask, the launcher lays out as at 96 DPI, not at 0,
// where every control would have no size; at 144 and 192 DPI too.
TEST(DpiUnknown, NinetySixWhenTheScreenCannotBeAsked)
{
    const int asked = g_nDpi;
    {
        kit::ScopedSeam<GetDcFn> seam(g_pfnGetDC, NoScreenDc);
        OpenDisplay();
    }
    EXPECT_EQ(USER_DEFAULT_SCREEN_DPI, g_nDpi);
    CloseDisplay();
    g_nDpi = asked;
}

} // namespace
