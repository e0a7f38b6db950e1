#include "Shell.h"

// The platform's loader maps hoza.bmp and reads the colour table and the
// pixels where the headers say, without holding them to the file's size: an
// offset far past the end makes it read unmapped memory. So the headers are
// held to the file here first, and a file that fails is no picture.

enum {
    FILE_HEADER_SIZE = 14,
    CORE_HEADER_SIZE = 12,
    INFO_HEADER_SIZE = 40,
    V4_HEADER_SIZE = 108,
    V5_HEADER_SIZE = 124,
    // The three colour masks after a 40-byte header of BI_BITFIELDS.
    MASKS_SIZE = 12
};

static unsigned Get16(const BYTE *p) { return p[0] | p[1] << 8; }
static DWORD Get32(const BYTE *p) { return Get16(p) | static_cast<DWORD>(Get16(p + 2)) << 16; }

// The depths and compressions that each header form defines.
static bool IsKnownFormat(bool core, unsigned bits, DWORD compression)
{
    switch (bits) {
    case 1:
    case 24:
        return compression == BI_RGB;
    case 4:
        return compression == BI_RGB || (!core && compression == BI_RLE4);
    case 8:
        return compression == BI_RGB || (!core && compression == BI_RLE8);
    case 16:
    case 32:
        return !core && (compression == BI_RGB || compression == BI_BITFIELDS);
    default:
        return false;
    }
}

// head: the file's first bytes (as many as it has, up to both headers).
static bool HeadersFitTheFile(const BYTE *head, DWORD headBytes, ULONGLONG fileSize)
{
    if (headBytes < FILE_HEADER_SIZE + 4 || head[0] != 'B' || head[1] != 'M')
        return false;
    const BYTE *info = head + FILE_HEADER_SIZE;
    const DWORD infoSize = Get32(info);
    if (infoSize != CORE_HEADER_SIZE && infoSize != INFO_HEADER_SIZE && infoSize != V4_HEADER_SIZE
        && infoSize != V5_HEADER_SIZE)
        return false;
    if (headBytes < FILE_HEADER_SIZE + infoSize)
        return false;

    const bool core = infoSize == CORE_HEADER_SIZE;
    LONGLONG width, height;
    unsigned bits;
    DWORD compression = BI_RGB, coloursUsed = 0;
    if (core) {
        width = Get16(info + 4);
        height = Get16(info + 6);
        bits = Get16(info + 10);
    } else {
        width = static_cast<LONG>(Get32(info + 4));
        height = static_cast<LONG>(Get32(info + 8));
        bits = Get16(info + 14);
        compression = Get32(info + 16);
        coloursUsed = Get32(info + 32);
    }
    if (width <= 0 || height == 0 || !IsKnownFormat(core, bits, compression))
        return false;

    ULONGLONG headersEnd = FILE_HEADER_SIZE + infoSize;
    if (infoSize == INFO_HEADER_SIZE && compression == BI_BITFIELDS)
        headersEnd += MASKS_SIZE;
    if (bits <= 8) {
        const ULONGLONG most = 1u << bits;
        const ULONGLONG colours = coloursUsed && coloursUsed < most ? coloursUsed : most;
        headersEnd += colours * (core ? 3 : 4);
    }
    if (headersEnd > fileSize)
        return false;

    const ULONGLONG offBits = Get32(head + 10);
    if (offBits >= fileSize)
        return false;
    if (compression == BI_RLE4 || compression == BI_RLE8)
        return true;
    // Every row, padded to 4 bytes, between the offset and the end.
    const ULONGLONG rowBytes = (static_cast<ULONGLONG>(width) * bits + 31) / 32 * 4;
    const ULONGLONG rows = height < 0 ? -height : height;
    return rows <= (fileSize - offBits) / rowBytes;
}

int IsLoadablePictureFile(const char *path)
{
    HANDLE hFile = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, 0);
    if (hFile == INVALID_HANDLE_VALUE)
        return 0;
    DWORD sizeHigh = 0;
    const DWORD sizeLow = GetFileSize(hFile, &sizeHigh);
    bool ok = sizeLow != INVALID_FILE_SIZE || GetLastError() == NO_ERROR;
    BYTE head[FILE_HEADER_SIZE + V5_HEADER_SIZE];
    DWORD got = 0;
    ok = ok && ReadFile(hFile, head, sizeof head, &got, 0);
    CloseHandle(hFile);
    return ok && HeadersFitTheFile(head, got, static_cast<ULONGLONG>(sizeHigh) << 32 | sizeLow) ? 1 : 0;
}
