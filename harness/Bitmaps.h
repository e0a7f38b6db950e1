// Bitmaps as the tests make them and read them back: bitmap files built
// pixel by pixel, and what a bitmap holds as plain pixels.
#ifndef HOZA_HARNESS_BITMAPS_H
#define HOZA_HARNESS_BITMAPS_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kit {

// A bitmap file (BITMAPFILEHEADER, BITMAPINFOHEADER, no compression) of
// width x height pixels, the one at (x, y) from the top left corner
// colour(x, y). 1, 4 and 8 bits per pixel take a palette of the colours in
// the order they first come, row by row from the top (empty when they do
// not fit); 16 bits are 5-5-5; 24 and 32 bits are as given. Rows are
// stored from the bottom up, or with topDown from the top down under a
// negative height.
std::string BitmapFile(int width, int height, const std::function<COLORREF(int x, int y)> &colour, int bits = 24,
                       bool topDown = false);

// A top-down 32-bit DIB header, for reading pixels back.
BITMAPINFO TopDownBgra(int width, int height);
// A bitmap's pixels as 0x00RRGGBB, top row first.
std::vector<DWORD> BitmapPixels(HBITMAP bmp, int width, int height);
// Such a pixel as a COLORREF, and back.
inline COLORREF ColourOfPixel(DWORD rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
inline DWORD PixelOfColour(COLORREF c)
{
    return static_cast<DWORD>(GetRValue(c)) << 16 | static_cast<DWORD>(GetGValue(c)) << 8 | GetBValue(c);
}

} // namespace kit

#endif
