// The picture as one table: no hoza.bmp, a hoza.bmp of each form and some
// that are none, each with what the launcher makes of it under Wine 8,
// whose loader decides whether a file loads and what it holds, once the
// launcher has found its headers within the file. Run at two
// levels: window_test builds the window in process and sees what it keeps
// (the picture at the size of its place; after a failed load none, and not
// bitmap 133 instead, with the controls built all the same); e2e_shell_test
// starts the real Hoza.exe and sees its exit code (a crash is not 1) and
// that it shows no box.
#ifndef HOZA_TESTS_PICTURECASES_H
#define HOZA_TESTS_PICTURECASES_H

#include "Bitmaps.h"
#include "Contract.h"
#include "Driver.h"
#include "Scratch.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace kit {

enum PictureShown {
    kBuiltIn,     // bitmap 133, every pixel as the resource holds it
    kPainted,     // the file, stretched to the picture's place
    kEndsWithOne, // not loadable: the launcher ends with 1 and shows nothing
};

struct PictureCase {
    const char *name;
    const char *path; // hoza.bmp below the folder; null: none
    std::string bytes;
    PictureShown shown;
    // kPainted: the colour at (x, y) of the picture's place, and the points
    // where it is compared, clear of the lines where two colours meet.
    COLORREF (*colour)(LONG x, LONG y);
    std::vector<POINT> points;
};

inline void PrintTo(const PictureCase &c, std::ostream *os) { *os << c.name; }

namespace pictures {

// A colour in each quarter of a 640 x 480 file: where they meet in the
// place, (112, 150), tells a stretch from a copy of its corner.
const COLORREF kQuarters[4] = { RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 0) };

inline COLORREF Quarter(LONG x, LONG y)
{
    return kQuarters[(y < contract::kPictureHeight / 2 ? 0 : 2) + (x < contract::kPictureWidth / 2 ? 0 : 1)];
}

inline std::string QuartersFile()
{
    return BitmapFile(640, 480, [](int x, int y) { return kQuarters[(y < 240 ? 0 : 2) + (x < 320 ? 0 : 1)]; });
}

// Pictures of odd forms are 64 x 64, red above and blue below.
const COLORREF kTop = RGB(255, 0, 0), kBottom = RGB(0, 0, 255);
enum { kSide = 64 };

inline COLORREF RedAboveBlue(LONG, LONG y) { return y < contract::kPictureHeight / 2 ? kTop : kBottom; }
inline COLORREF Black(LONG, LONG) { return RGB(0, 0, 0); }

inline std::string RedAboveBlueFile(int bits, bool topDown = false)
{
    return BitmapFile(kSide, kSide, [](int, int y) { return y < kSide / 2 ? kTop : kBottom; }, bits, topDown);
}


// The fields of a bitmap file that the odd forms below rewrite.
const size_t kFileSizeAt = offsetof(BITMAPFILEHEADER, bfSize), kOffBitsAt = offsetof(BITMAPFILEHEADER, bfOffBits),
             kInfoAt = sizeof(BITMAPFILEHEADER), kWidthAt = kInfoAt + offsetof(BITMAPINFOHEADER, biWidth),
             kHeightAt = kInfoAt + offsetof(BITMAPINFOHEADER, biHeight),
             kCompressionAt = kInfoAt + offsetof(BITMAPINFOHEADER, biCompression),
             kImageSizeAt = kInfoAt + offsetof(BITMAPINFOHEADER, biSizeImage);

inline void Put32(std::string &file, size_t at, size_t value) { file.replace(at, 4, Le32(static_cast<unsigned>(value))); }

// The 8-bit picture, each row one run of its colour.
inline std::string Rle8()
{
    const std::string plain = RedAboveBlueFile(8);
    std::string pixels;
    for (int y = 0; y < kSide; ++y) {
        const bool top = kSide - 1 - y < kSide / 2; // stored from the bottom up
        pixels += std::string{ char(kSide), char(top ? 0 : 1), 0, 0 }; // a run, end of line
    }
    pixels += std::string{ 0, 1 }; // end of picture
    std::string f = plain.substr(0, plain.size() - static_cast<size_t>(kSide) * kSide) + pixels;
    Put32(f, kFileSizeAt, f.size());
    Put32(f, kCompressionAt, BI_RLE8);
    Put32(f, kImageSizeAt, pixels.size());
    return f;
}

// The 24-bit picture under an OS/2 12-byte header.
inline std::string Os2Core()
{
    const std::string plain = RedAboveBlueFile(24);
    std::string f = plain.substr(0, kInfoAt) + Le32(12) + Le16(kSide) + Le16(kSide) + Le16(1) + Le16(24)
        + plain.substr(kInfoAt + sizeof(BITMAPINFOHEADER));
    Put32(f, kFileSizeAt, f.size());
    Put32(f, kOffBitsAt, kInfoAt + 12);
    return f;
}

// A header that claims 100000 x 100000 pixels, before 64 bytes of them.
inline std::string AbsurdDimensions()
{
    std::string f = RedAboveBlueFile(24).substr(0, kInfoAt + sizeof(BITMAPINFOHEADER) + 64);
    Put32(f, kFileSizeAt, f.size());
    Put32(f, kWidthAt, 100000);
    Put32(f, kHeightAt, 100000);
    Put32(f, kImageSizeAt, 0);
    return f;
}

// The 24-bit picture under a V4 or V5 header: the 40-byte one, zeros up
// to its size, sRGB.
inline std::string LaterHeader(unsigned size)
{
    const std::string plain = RedAboveBlueFile(24);
    std::string header = plain.substr(kInfoAt, sizeof(BITMAPINFOHEADER)) + std::string(size - sizeof(BITMAPINFOHEADER), '\0');
    header.replace(0, 4, Le32(size));
    header.replace(offsetof(BITMAPV4HEADER, bV4CSType), 4, "BGRs"); // LCS_sRGB
    std::string f = plain.substr(0, kInfoAt) + header + plain.substr(kInfoAt + sizeof(BITMAPINFOHEADER));
    Put32(f, kFileSizeAt, f.size());
    Put32(f, kOffBitsAt, kInfoAt + size);
    return f;
}

// A file with one field rewritten (a 32-bit one at `at`, or the bit count).
inline std::string With32(std::string f, size_t at, size_t value)
{
    Put32(f, at, value);
    return f;
}
inline std::string WithBits(std::string f, unsigned bits)
{
    f.replace(kInfoAt + offsetof(BITMAPINFOHEADER, biBitCount), 2, Le16(bits));
    return f;
}

inline std::string FromHex(const char *hex)
{
    std::string s;
    for (; hex[0] && hex[1]; hex += 2)
        s += static_cast<char>(std::stoi(std::string(hex, 2), 0, 16));
    return s;
}

// Whole 8 x 8 pictures as ImageMagick writes them, named hoza.bmp.
const char kPng[] = "89504e470d0a1a0a0000000d4948445200000008000000080103000000fec12cc800000003504c54"
                    "45ff000019e209370000000b4944415408d7636040050000100001a1c521c10000000049454e44ae"
                    "426082";
const char kJpeg[] = "ffd8ffe000104a46494600010100000100010000ffdb004300ffffffffffffffffffffffffffffff"
                     "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
                     "ffffffffffffffffffffc0000b080008000801011100ffc400140001000000000000000000000000"
                     "00000000ffc40014100100000000000000000000000000000000ffda0008010100003f003fffd9";

} // namespace pictures

inline std::vector<PictureCase> PictureCases()
{
    using namespace pictures;
    const std::string full24 = RedAboveBlueFile(24);
    // Rows clear of the line where the stretched halves meet.
    const std::vector<POINT> halves = Grid({ 5, 60, 112, 170, 214 }, { 5, 75, 140, 160, 225, 295 });
    const auto painted = [&](const char *name, const std::string &bytes) {
        return PictureCase{ name, "hoza.bmp", bytes, kPainted, RedAboveBlue, halves };
    };
    const auto black = [&](const char *name, const std::string &bytes) {
        return PictureCase{ name, "hoza.bmp", bytes, kPainted, Black, halves };
    };
    const auto none = [&](const char *name, const std::string &bytes, const char *path = "hoza.bmp") {
        return PictureCase{ name, path, bytes, kEndsWithOne, 0, std::vector<POINT>() };
    };
    return {
        { "NoFile", 0, "", kBuiltIn, 0, std::vector<POINT>() },
        // Both edges of each quarter, in a folder below.
        { "StretchedFromBelow", "art\\deep\\hoza.bmp", QuartersFile(), kPainted, Quarter,
          Grid({ 0, 10, 50, 100, 105, 120, 124, 170, 214 }, { 0, 10, 138, 162, 290, 299 }) },
        painted("Bits1", RedAboveBlueFile(1)),
        painted("Bits4", RedAboveBlueFile(4)),
        painted("Bits8", RedAboveBlueFile(8)),
        painted("Bits16", RedAboveBlueFile(16)),
        painted("Bits24", full24),
        painted("Bits32", RedAboveBlueFile(32)),
        painted("Rle8", Rle8()),
        painted("Os2CoreHeader", Os2Core()),
        painted("V4Header", LaterHeader(sizeof(BITMAPV4HEADER))),
        painted("V5Header", LaterHeader(sizeof(BITMAPV5HEADER))),
        // Loaded all black by Wine, and painted so.
        black("TopDown", RedAboveBlueFile(24, true)),
        // Refused before the platform's loader sees them: offsets past the
        // end (16 MB or more past it, the loader read unmapped memory),
        // files cut short, headers of no known form.
        none("OffsetFarPast1x1Of58Bytes", With32(BitmapFile(1, 1, Black, 32), kOffBitsAt, 0x7FFFFFFF)),
        none("OffsetAtTheEnd8", With32(RedAboveBlueFile(8), kOffBitsAt, RedAboveBlueFile(8).size())),
        none("Offset16MbPast24", With32(full24, kOffBitsAt, full24.size() + 0x1000000)),
        none("OffsetFarPast32", With32(RedAboveBlueFile(32), kOffBitsAt, 0x7FFFFFFF)),
        none("TruncatedHeader", full24.substr(0, 30)),
        none("TruncatedPixels", full24.substr(0, full24.size() / 2)),
        none("LastRowOneByteShort", full24.substr(0, full24.size() - 1)),
        none("WidthZero", With32(full24, kWidthAt, 0)),
        none("WidthNegative", With32(full24, kWidthAt, static_cast<unsigned>(-kSide))),
        none("HeightZero", With32(full24, kHeightAt, 0)),
        none("HeaderSize64", With32(full24, kInfoAt, 64)),
        none("BitCount7", WithBits(full24, 7)),
        none("CompressionJpeg", With32(full24, kCompressionAt, BI_JPEG)),
        none("TextInAFolderBelow", "this is not a picture\r\n", "pics\\hoza.bmp"),
        none("ZeroBytes", ""),
        none("Absurd100000x100000", AbsurdDimensions()),
        none("PngRenamed", FromHex(kPng)),
        none("JpegRenamed", FromHex(kJpeg)),
    };
}

// Bitmap 133 of a module, as its pixels; empty when it does not load.
inline std::vector<DWORD> BuiltInPicture(HMODULE module)
{
    HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(contract::kBuiltInPicture), IMAGE_BITMAP,
                                                  0, 0, LR_CREATEDIBSECTION));
    if (!bmp)
        return std::vector<DWORD>();
    std::vector<DWORD> pixels = BitmapPixels(bmp, contract::kPictureWidth, contract::kPictureHeight);
    DeleteObject(bmp);
    return pixels;
}

// Whether hWnd paints the case's picture (not for kEndsWithOne), read back
// until it does or the time is up; the report says what differs. For
// kBuiltIn every pixel the client area shows is held against builtIn; for
// kPainted the case's points and, in their rows, the last column the client
// area shows (the frame cuts the place's right edge), and the Close
// button's row below the place shows none of it.
inline bool PaintsThePicture(HWND hWnd, const PictureCase &c, const std::vector<DWORD> &builtIn, std::string *report)
{
    using contract::kPictureHeight;
    using contract::kPictureWidth;
    RECT rc = RECT();
    GetClientRect(hWnd, &rc);
    const LONG shownWidth = std::min<LONG>(kPictureWidth, rc.right - contract::kPictureX);
    if (shownWidth < kPictureWidth - 8 || rc.bottom < kPictureHeight) {
        *report = "the client area is too small to show the picture";
        return false;
    }
    std::vector<POINT> points;
    if (c.shown == kBuiltIn) {
        if (builtIn.size() != static_cast<size_t>(kPictureWidth) * kPictureHeight) {
            *report = "bitmap 133 did not load";
            return false;
        }
        if (std::count(builtIn.begin(), builtIn.end(), builtIn.front()) == static_cast<std::ptrdiff_t>(builtIn.size())) {
            *report = "bitmap 133 is of one colour: it would not tell the picture from a blank";
            return false;
        }
        for (LONG y = 0; y < kPictureHeight; ++y)
            for (LONG x = 0; x < shownWidth; ++x)
                points.push_back(POINT{ x, y });
        const DWORD *pixels = builtIn.data();
        return PictureMatches(hWnd, points, [&](LONG x, LONG y) {
            return ColourOfPixel(pixels[y * kPictureWidth + x]);
        }, report);
    }
    points = c.points;
    std::vector<LONG> rows;
    for (const POINT &p : c.points) {
        if (std::find(rows.begin(), rows.end(), p.y) == rows.end()) {
            rows.push_back(p.y);
            points.push_back(POINT{ shownWidth - 1, p.y });
        }
    }
    if (!PictureMatches(hWnd, points, c.colour, report))
        return false;
    // Painted now, so read once: 5 pixels below the place, the Close button.
    int w = 0, h = 0;
    const std::vector<DWORD> shown = ClientPixels(hWnd, &w, &h);
    const LONG x = contract::kPictureX + 50, y = kPictureHeight + 5;
    if (x >= w || y >= h) {
        *report = "the client area ends at the picture";
        return false;
    }
    if (ColourOfPixel(shown[static_cast<size_t>(y) * w + x]) == c.colour(50, kPictureHeight - 1)) {
        *report = "the picture goes on below its place";
        return false;
    }
    return true;
}

} // namespace kit

#endif
