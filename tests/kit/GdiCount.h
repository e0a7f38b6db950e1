// The GDI objects a process holds, for the checks that what the launcher
// makes of them it gives back.
#ifndef HOZA_TESTS_GDICOUNT_H
#define HOZA_TESTS_GDICOUNT_H

#include <windows.h>
#include <winternl.h>

#include <vector>

namespace kit {

// GDI objects. GetGuiResources answers on Windows; Wine's is a stub
// (ERROR_CALL_NOT_IMPLEMENTED). Wine keeps each process's GDI handle table
// in that process, its address in the 64-bit process environment block
// (for a 32-bit process, the one Wine keeps a page below the 32-bit one);
// the table's used entries are the live objects.
struct GdiEntry {
    ULONGLONG object;
    ULONG owner;
    USHORT unique;
    UCHAR type;
    UCHAR flags;
    ULONGLONG user;
};
const size_t kGdiEntries = 0x10000;

inline long GdiObjectCount(HANDLE process)
{
    SetLastError(0);
    DWORD n = GetGuiResources(process, GR_GDIOBJECTS);
    if (n || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return static_cast<long>(n);

    PROCESS_BASIC_INFORMATION pbi;
    ULONG got = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &pbi, sizeof pbi, &got) != 0)
        return -1;
    const char *peb64 = static_cast<const char *>(static_cast<void *>(pbi.PebBaseAddress));
    if (sizeof(void *) == 4)
        peb64 -= 0x1000;
    ULONGLONG table = 0;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, peb64 + 0xF8, &table, sizeof table, &read) || !table)
        return -1;
    std::vector<GdiEntry> entries(kGdiEntries);
    if (!ReadProcessMemory(process, reinterpret_cast<const void *>(static_cast<ULONG_PTR>(table)), &entries[0],
                           entries.size() * sizeof entries[0], &read))
        return -1;
    long used = 0;
    for (const GdiEntry &e : entries)
        used += e.type != 0;
    return used;
}

} // namespace kit

#endif
