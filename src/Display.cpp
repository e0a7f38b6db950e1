#include "Display.h"

int g_nDpi = USER_DEFAULT_SCREEN_DPI;
HFONT g_hControlFont = 0;
GetDcFn g_pfnGetDC = GetDC;

int ScaleToDpi(int pixels)
{
    return MulDiv(pixels, g_nDpi, USER_DEFAULT_SCREEN_DPI);
}

namespace {

// Nine points, as the system's own dialogs draw Japanese: in Windows' UI
// font for it, or where that is missing, whatever Japanese font the font
// mapper finds, as it ranks the character set first.
const int CONTROL_FONT_POINTS = 9;
const wchar_t CONTROL_FONT_FACE[] = L"Yu Gothic UI";

HFONT CreateControlFont()
{
    LOGFONTW lf = LOGFONTW();
    lf.lfHeight = -MulDiv(CONTROL_FONT_POINTS, g_nDpi, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynW(lf.lfFaceName, CONTROL_FONT_FACE, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

} // namespace

void OpenDisplay()
{
    HDC hScreen = g_pfnGetDC(0);
    const int dpi = hScreen ? GetDeviceCaps(hScreen, LOGPIXELSY) : 0;
    if (hScreen)
        ReleaseDC(0, hScreen);
    // Without a screen to ask, sizes of 0 would show nothing at all.
    g_nDpi = dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
    if (!g_hControlFont && GetACP() != JAPANESE_CODE_PAGE)
        g_hControlFont = CreateControlFont();
}

void CloseDisplay()
{
    if (g_hControlFont) {
        DeleteObject(g_hControlFont);
        g_hControlFont = 0;
    }
}

bool PagesAsDesigned()
{
    return g_nDpi == USER_DEFAULT_SCREEN_DPI && GetACP() == JAPANESE_CODE_PAGE;
}

void SetControlFont(HWND hWnd)
{
    if (hWnd && g_hControlFont)
        SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(g_hControlFont), FALSE);
}
