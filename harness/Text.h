// Text between the code pages, for the tests and the tools alike.
#ifndef HOZA_HARNESS_TEXT_H
#define HOZA_HARNESS_TEXT_H

#include <windows.h>

#include <string>

namespace kit {

// Bytes of a code page as wide text, every byte given (NULs too).
inline std::wstring Wide(const std::string &bytes, UINT codePage = CP_ACP)
{
    if (bytes.empty())
        return std::wstring();
    int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), 0, 0);
    std::wstring w(n > 0 ? n : 0, L'\0');
    if (n > 0)
        MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), &w[0], n);
    return w;
}

// Wide text in a code page (what it cannot hold as the code page's default).
inline std::string MultiByte(const std::wstring &w, UINT codePage = CP_ACP)
{
    if (w.empty())
        return std::string();
    int n = WideCharToMultiByte(codePage, 0, w.data(), static_cast<int>(w.size()), 0, 0, 0, 0);
    std::string s(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(codePage, 0, w.data(), static_cast<int>(w.size()), &s[0], n, 0, 0);
    return s;
}

// Wide text as ASCII, '?' for the rest: for failure messages.
inline std::string Narrow(const std::wstring &w)
{
    std::string out;
    for (wchar_t c : w)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// ASCII letters lowered, as the platform compares paths.
inline std::string Lower(std::string s)
{
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

} // namespace kit

#endif
