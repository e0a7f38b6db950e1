/*
 * Builds bitmap files in memory from a per-pixel colour function, and reads an HBITMAP's pixels
 * back as top-down 32-bit values. BitmapFile packs pixels through a palette at 8 bits or fewer, as
 * 5-5-5 at 16 bits, and otherwise as blue-green-red bytes. It then puts the file header, the info
 * header and the palette in front of the pixels. TopDownBgra supplies the header that BitmapPixels
 * hands to GetDIBits.
 */
#include "Bitmaps.h"

#include <cstring>

namespace kit {

std::string BitmapFile(int width, int height, const std::function<COLORREF(int x, int y)> &colour, int bits, bool topDown)
{
    std::vector<COLORREF> palette;
    // The search is linear, and a new colour is appended, so indices follow the order in which
    // colours first appear.
    auto paletteIndex = [&](COLORREF c) -> unsigned {
        for (size_t i = 0; i < palette.size(); ++i) {
            if (palette[i] == c)
                return static_cast<unsigned>(i);
        }
        palette.push_back(c);
        return static_cast<unsigned>(palette.size() - 1);
    };
    // Rows are padded to a multiple of 4 bytes: width 5 at 4 bits is 20 bits, and (20+31)/32*4
    // gives 4 bytes.
    const size_t row = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    std::string pixels(row * height, '\0');
    for (int y = 0; y < height; ++y) {
        // Bottom-up files store the last image row first.
        char *line = &pixels[row * static_cast<size_t>(topDown ? y : height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            const unsigned r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (bits <= 8) {
                const unsigned i = paletteIndex(c);
                // A third colour at 1 bit gets index 2, which does not fit, so the whole result is
                // an empty string.
                if (i >> bits)
                    return std::string();
                const unsigned at = static_cast<unsigned>(x) * bits;
                // Pixels fill each byte from its high bits: at 2 bits, x=1 gives at=2 and a shift
                // of 4.
                line[at / 8] = static_cast<char>(line[at / 8] | i << (8 - bits - at % 8));
            } else if (bits == 16) {
                // Each channel keeps its top 5 bits, red highest, stored low byte first.
                const unsigned v = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                line[x * 2] = static_cast<char>(v & 0xFF);
                line[x * 2 + 1] = static_cast<char>(v >> 8);
            } else {
                // At 32 bits the fourth byte stays zero from the buffer's initial fill.
                char *p = line + x * (bits / 8);
                p[0] = static_cast<char>(b);
                p[1] = static_cast<char>(g);
                p[2] = static_cast<char>(r);
            }
        }
    }

    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER ih;
    std::memset(&fh, 0, sizeof fh);
    std::memset(&ih, 0, sizeof ih);
    fh.bfType = 0x4D42; // "BM"
    // The palette stays empty above 8 bits.
    fh.bfOffBits = static_cast<DWORD>(sizeof fh + sizeof ih + palette.size() * sizeof(RGBQUAD));
    fh.bfSize = static_cast<DWORD>(fh.bfOffBits + pixels.size());
    ih.biSize = sizeof ih;
    ih.biWidth = width;
    ih.biHeight = topDown ? -height : height;
    ih.biPlanes = 1;
    ih.biBitCount = static_cast<WORD>(bits);
    ih.biCompression = BI_RGB;
    ih.biSizeImage = static_cast<DWORD>(pixels.size());
    ih.biClrUsed = static_cast<DWORD>(palette.size());
    std::string out(reinterpret_cast<const char *>(&fh), sizeof fh);
    out.append(reinterpret_cast<const char *>(&ih), sizeof ih);
    for (COLORREF c : palette) {
        const RGBQUAD q = { GetBValue(c), GetGValue(c), GetRValue(c), 0 };
        out.append(reinterpret_cast<const char *>(&q), sizeof q);
    }
    return out + pixels;
}

BITMAPINFO TopDownBgra(int width, int height)
{
    BITMAPINFO bi;
    std::memset(&bi, 0, sizeof bi);
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // A negative height makes GetDIBits write the top row first, so pixel (x,y) lands at
    // y*width+x.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

std::vector<DWORD> BitmapPixels(HBITMAP bmp, int width, int height)
{
    std::vector<DWORD> out(static_cast<size_t>(width) * height);
    BITMAPINFO bi = TopDownBgra(width, height);
    HDC dc = GetDC(0);
    GetDIBits(dc, bmp, 0, height, &out[0], &bi, DIB_RGB_COLORS);
    ReleaseDC(0, dc);
    // Clearing the top byte leaves 0x00RRGGBB.
    for (DWORD &p : out)
        p &= 0xFFFFFF;
    return out;
}

} // namespace kit
