// The resources of the shipped 32-bit Hoza.exe, read from the file.
#include <gtest/gtest.h>

#include "Contract.h"
#include "Scratch.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace contract;

// 1041 is 0x0411, the language the version block's translation entry is checked for below. Every
// resource but the manifest is looked up in this language, with an exact-language lookup.
const WORD kJapanese = 1041;
// Only the manifest, type 24 name 1, is stored under this language, as
// HoldsExactlyTheExpectedResources expects.
const WORD kEnglishUs = 1033;

// The shipped file is opened once for the whole suite in two ways: as a resource-only module for
// the Find/Load calls, and as raw bytes for the header and import-table checks, which read by file
// offset. Tests only read these statics and none changes them.
class ShippedExe : public ::testing::Test {
protected:
    // Runs once before the suite's first test. A load failure is not reported here; each test's
    // SetUp reports it.
    static void SetUpTestSuite()
    {
        // Loading as a data file and image resource maps the file without running it or resolving
        // its imports. On failure the handle stays 0.
        s_hModule = LoadLibraryExA(HOZA_SHIPPED_EXE, 0, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        s_bytes = kit::ReadFileBytes(HOZA_SHIPPED_EXE);
    }
    static void TearDownTestSuite()
    {
        if (s_hModule)
            FreeLibrary(s_hModule);
    }
    void SetUp() override
    {
        // An ASSERT in SetUp ends only the current test, so with a missing file every test of the
        // suite fails here instead of dereferencing a null module.
        ASSERT_TRUE(s_hModule != 0) << "cannot open " << HOZA_SHIPPED_EXE;
    }

    // The raw bytes of one resource in one language; empty when absent.
    static std::string Resource(LPCSTR type, LPCSTR name, WORD lang)
    {
        // FindResourceExA matches the language exactly, so a resource held only in another
        // language gives null here and thus an empty string, which the callers' size assertions
        // then catch.
        HRSRC r = FindResourceExA(s_hModule, type, name, lang);
        if (!r)
            return std::string();
        HGLOBAL g = LoadResource(s_hModule, r);
        // Copies the bytes out of the mapped module with their length taken from SizeofResource.
        // Resource data has no terminator, so embedded zero bytes are kept.
        return std::string(static_cast<const char *>(LockResource(g)), SizeofResource(s_hModule, r));
    }

    static HMODULE s_hModule;
    static std::string s_bytes;
};

HMODULE ShippedExe::s_hModule = 0;
std::string ShippedExe::s_bytes;

// Reads a T at a byte offset through memcpy, so the offset needs no alignment. The caller must
// keep offset + sizeof(T) within the string; only some callers assert a size first.
template <class T>
T At(const std::string &bytes, size_t offset)
{
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// A numbered resource gives its number in decimal and a named one its string, so keys read like
// "14/107/1041".
std::string Id(LPCSTR name)
{
    return IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name);
}

// Innermost of the three enumeration callbacks. It adds "type/name/lang" to the set whose address
// travels in the LONG_PTR, and returns TRUE so the enumeration goes on.
BOOL CALLBACK OnLang(HMODULE, LPCSTR type, LPCSTR name, WORD lang, LONG_PTR out)
{
    reinterpret_cast<std::set<std::string> *>(out)->insert(Id(type) + "/" + Id(name) + "/" + std::to_string(lang));
    return TRUE;
}
// Each level passes the same set pointer down to the next enumeration, so one set collects every
// type, name and language.
BOOL CALLBACK OnName(HMODULE h, LPCSTR type, LPSTR name, LONG_PTR out)
{
    EnumResourceLanguagesA(h, type, name, OnLang, out);
    return TRUE;
}
BOOL CALLBACK OnType(HMODULE h, LPSTR type, LONG_PTR out)
{
    EnumResourceNamesA(h, type, OnName, out);
    return TRUE;
}

// The import table of a PE32 file: each DLL's name in upper case, with its
// imports as "#ordinal" or the function's name.
std::map<std::string, std::vector<std::string>> Imports32(const std::string &bytes)
{
    std::map<std::string, std::vector<std::string>> imports;
    // e_lfanew at 0x3C gives the offset of the "PE\0\0" signature. The file header follows it,
    // with the section count at +6 and the optional header size at +20, and the optional header
    // starts 24 bytes after the signature.
    size_t pe = At<DWORD>(bytes, 0x3C);
    size_t opt = pe + 24;
    WORD sections = At<WORD>(bytes, pe + 6);
    WORD optSize = At<WORD>(bytes, pe + 20);
    // In a PE32 optional header the data directories start at 96. Entry 1, 8 bytes in, is the
    // import directory, and its first DWORD is the directory's RVA.
    DWORD importRva = At<DWORD>(bytes, opt + 96 + 8);
    // Section headers follow the optional header directly, 40 bytes each.
    size_t sec = opt + optSize;
    // Maps an RVA to a file offset through the section that holds it, using VirtualAddress at +12,
    // SizeOfRawData at +16 and PointerToRawData at +20. Example: a section at RVA 0x2000 with raw
    // data at 0x1000 maps RVA 0x2050 to 0x1050. An RVA in no section gives 0, which the loops
    // below take as their end.
    auto toOffset = [&](DWORD rva) -> size_t {
        for (WORD i = 0; i < sections; ++i) {
            size_t s = sec + i * 40;
            DWORD va = At<DWORD>(bytes, s + 12), rawSize = At<DWORD>(bytes, s + 16), raw = At<DWORD>(bytes, s + 20);
            if (rva >= va && rva < va + rawSize)
                return raw + (rva - va);
        }
        return 0;
    };
    // Import descriptors are 20 bytes each. The list ends at the descriptor whose Name RVA, at
    // +12, is 0.
    for (size_t d = toOffset(importRva); d && At<DWORD>(bytes, d + 12); d += 20) {
        // Built from c_str() so the DLL name stops at its own terminator in the file.
        std::string name = bytes.c_str() + toOffset(At<DWORD>(bytes, d + 12));
        for (char &c : name)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        // Upper-cased so the comparison with the system set does not depend on how the name is
        // spelt in the file.
        std::vector<std::string> &names = imports[name];
        // The lookup table, else the address table as the file holds it.
        DWORD thunks = At<DWORD>(bytes, d) ? At<DWORD>(bytes, d) : At<DWORD>(bytes, d + 16);
        // PE32 thunks are 4 bytes each, and each table ends at a zero entry.
        for (size_t t = toOffset(thunks); t && At<DWORD>(bytes, t); t += 4) {
            DWORD thunk = At<DWORD>(bytes, t);
            // With the high bit set, the import is by ordinal, held in the low 16 bits. Otherwise
            // the thunk is the RVA of a hint/name entry, and its 2-byte hint is skipped to reach
            // the name.
            if (thunk & IMAGE_ORDINAL_FLAG32)
                names.push_back("#" + std::to_string(thunk & 0xFFFF));
            else
                names.push_back(bytes.c_str() + toOffset(thunk) + 2);
        }
    }
    return imports;
}

// Checks the headers by hand. The machine field must be i386, the optional header magic must mark
// PE32, and the subsystem field at +68 of the optional header must be the GUI one, so no console
// is opened.
TEST_F(ShippedExe, IsA32BitGuiProgramThatNeedsOnlySystemDlls)
{
    ASSERT_GT(s_bytes.size(), 0x200u);
    size_t pe = At<DWORD>(s_bytes, 0x3C);
    ASSERT_EQ(std::string("PE\0\0", 4), s_bytes.substr(pe, 4));
    EXPECT_EQ(IMAGE_FILE_MACHINE_I386, At<WORD>(s_bytes, pe + 4));
    size_t opt = pe + 24;
    ASSERT_EQ(IMAGE_NT_OPTIONAL_HDR32_MAGIC, At<WORD>(s_bytes, opt));
    EXPECT_EQ(IMAGE_SUBSYSTEM_WINDOWS_GUI, At<WORD>(s_bytes, opt + 68));

    // Any DLL outside this set fails the test. USER32 and ADVAPI32 must also actually be imported,
    // not just allowed.
    const std::set<std::string> system = { "ADVAPI32.DLL", "COMCTL32.DLL", "GDI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "USER32.DLL" };
    std::map<std::string, std::vector<std::string>> imports = Imports32(s_bytes);
    for (const auto &dll : imports)
        EXPECT_TRUE(system.count(dll.first)) << dll.first << " is not a system DLL";
    EXPECT_TRUE(imports.count("USER32.DLL") && imports.count("ADVAPI32.DLL"));
    // By ordinal from comctl32, as its version that draws the classic look
    // exports them: the common controls' initialisation (17) and the
    // subclass calls (410, 413); nothing else, nothing by name.
    const std::vector<std::string> &comctl32 = imports["COMCTL32.DLL"];
    EXPECT_EQ((std::set<std::string>{ "#17", "#410", "#413" }), std::set<std::string>(comctl32.begin(), comctl32.end()));
    // The set comparison above hides duplicates, and this count rules them out, so each ordinal is
    // imported exactly once.
    EXPECT_EQ(3u, comctl32.size());
}

// Every type, name and language of the file becomes a string like "5/130/1041". Icon images are
// counted apart from the rest because their numbers are not fixed.
TEST_F(ShippedExe, HoldsExactlyTheExpectedResources)
{
    std::set<std::string> found;
    EnumResourceTypesA(s_hModule, OnType, reinterpret_cast<LONG_PTR>(&found));
    // Group icons 14 (their images, type 3, are numbered by the compiler),
    // bitmap 2, dialogs 5, version 16, manifest 24.
    std::set<std::string> others;
    int iconImages = 0;
    for (const std::string &r : found) {
        // Type 3 is RT_ICON. Its images must all be in language 1041, the part after the last '/'.
        if (r.compare(0, 2, "3/") == 0) {
            ++iconImages;
            EXPECT_EQ("/1041", r.substr(r.rfind('/'))) << r;
        } else {
            others.insert(r);
        }
    }
    const std::set<std::string> expected = {
        "14/107/1041", "14/108/1041", "2/133/1041", "5/130/1041", "5/131/1041", "5/132/1041",
        "16/1/1041", "24/1/1033",
    };
    EXPECT_EQ(expected, others);
    // Two images, one for each of the two group icons, which IconGroupsHoldOne32By32Image checks
    // list a single image each.
    EXPECT_EQ(2, iconImages);
}

// A group icon resource is a 6-byte header (reserved, type, count) followed by 14-byte entries.
// Each entry holds a width byte and a height byte, the bit count at entry offset 6, and the image
// id as its last WORD, at 6 + 12 = 18.
TEST_F(ShippedExe, IconGroupsHoldOne32By32Image)
{
    for (int group : { kIconMain, kIconSmall }) {
        std::string dir = Resource(RT_GROUP_ICON, MAKEINTRESOURCEA(group), kJapanese);
        // 6 + 14 bytes allows room for exactly one entry.
        ASSERT_EQ(6u + 14u, dir.size()) << "group " << group;
        EXPECT_EQ(1, At<WORD>(dir, 2)); // type: icon
        ASSERT_EQ(1, At<WORD>(dir, 4)); // one image
        EXPECT_EQ(32, static_cast<unsigned char>(dir[6]));
        EXPECT_EQ(32, static_cast<unsigned char>(dir[7]));
        EXPECT_EQ(24, At<WORD>(dir, 6 + 6));
        WORD iconId = At<WORD>(dir, 6 + 12);
        std::string image = Resource(RT_ICON, MAKEINTRESOURCEA(iconId), kJapanese);
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER bih = At<BITMAPINFOHEADER>(image, 0);
        EXPECT_EQ(32, bih.biWidth);
        EXPECT_EQ(64, bih.biHeight); // colour rows and mask rows
        EXPECT_EQ(24, bih.biBitCount);
        EXPECT_EQ(static_cast<DWORD>(BI_RGB), bih.biCompression);
    }
    // The two groups may name different image ids, but the images they name must hold the same
    // bytes.
    EXPECT_EQ(Resource(RT_ICON, MAKEINTRESOURCEA(At<WORD>(Resource(RT_GROUP_ICON, MAKEINTRESOURCEA(kIconMain), kJapanese), 18)), kJapanese),
              Resource(RT_ICON, MAKEINTRESOURCEA(At<WORD>(Resource(RT_GROUP_ICON, MAKEINTRESOURCEA(kIconSmall), kJapanese), 18)), kJapanese));
}

TEST_F(ShippedExe, PictureIs224By300Uncompressed24Bit)
{
    std::string bmp = Resource(RT_BITMAP, MAKEINTRESOURCEA(kBuiltInPicture), kJapanese);
    ASSERT_GE(bmp.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER bih = At<BITMAPINFOHEADER>(bmp, 0);
    EXPECT_EQ(sizeof(BITMAPINFOHEADER), bih.biSize);
    EXPECT_EQ(kPictureWidth, bih.biWidth);
    EXPECT_EQ(kPictureHeight, bih.biHeight);
    EXPECT_EQ(24, bih.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), bih.biCompression);
    // A 24-bit DIB has no palette, so the expected size assumes rows need no padding to 4 bytes.
    // That holds for the width of 224 the test's name gives: 672 bytes per row, so 40 + 672 * 300
    // = 201640 bytes.
    EXPECT_EQ(sizeof(BITMAPINFOHEADER) + kPictureWidth * 3u * kPictureHeight, bmp.size());
}

// The expected header fields of one page's dialog template; the coordinates are dialog units.
struct PageTemplate {
    int id;
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
};

TEST_F(ShippedExe, PageTemplatesAreEmptyHiddenExtendedTemplates)
{
    const PageTemplate pages[] = {
        // WS_EX_CONTROLPARENT: Tab reaches the pages' controls.
        { kPageGeneral, 4, 20, 256, 119, WS_CHILD | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS,
          WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT },
        { kPageGamepad, 4, 20, 253, 156, WS_CHILD | DS_SETFONT | DS_FIXEDSYS, WS_EX_CONTROLPARENT },
        { kPageKeyboard, 4, 20, 256, 157, WS_CHILD | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS, WS_EX_CONTROLPARENT },
    };
    for (const PageTemplate &p : pages) {
        SCOPED_TRACE(p.id);
        // The DLGTEMPLATEEX layout: dlgVer, signature, a 4-byte helpID at 4 (unchecked), exStyle
        // at 8, style at 12, item count at 16, then x, y, cx and cy, 26 bytes in all before the
        // variable parts.
        std::string t = Resource(RT_DIALOG, MAKEINTRESOURCEA(p.id), kJapanese);
        ASSERT_GE(t.size(), 26u);
        EXPECT_EQ(1, At<WORD>(t, 0));      // dlgVer
        EXPECT_EQ(0xFFFF, At<WORD>(t, 2)); // signature: extended
        EXPECT_EQ(p.exStyle, At<DWORD>(t, 8));
        EXPECT_EQ(p.style, At<DWORD>(t, 12));
        EXPECT_EQ(0, At<WORD>(t, 16)); // no items
        EXPECT_EQ(p.x, At<short>(t, 18));
        EXPECT_EQ(p.y, At<short>(t, 20));
        EXPECT_EQ(p.cx, At<short>(t, 22));
        EXPECT_EQ(p.cy, At<short>(t, 24));
        // Menu, class and title are each a single zero WORD here. A non-empty one would shift
        // every font field after it.
        size_t o = 26;
        EXPECT_EQ(0, At<WORD>(t, o)); // no menu
        EXPECT_EQ(0, At<WORD>(t, o + 2)); // no class
        EXPECT_EQ(0, At<WORD>(t, o + 4)); // empty title
        // DS_SETFONT adds a font block at this point: point size, weight, an italic byte, a
        // charset byte, and then the face name as a zero-terminated UTF-16 string.
        o += 6;
        EXPECT_EQ(8, At<WORD>(t, o));       // points
        EXPECT_EQ(400, At<WORD>(t, o + 2)); // weight
        EXPECT_EQ(0, t[o + 4]);             // not italic
        EXPECT_EQ(1, t[o + 5]);             // character set
        // wchar_t is 2 bytes on Windows, so the face name reads directly as UTF-16.
        std::wstring face(reinterpret_cast<const wchar_t *>(t.data() + o + 6));
        EXPECT_EQ(L"MS Shell Dlg", face);
        EXPECT_FALSE(p.style & WS_VISIBLE);
    }
}

TEST_F(ShippedExe, VersionBlockCarriesEveryField)
{
    DWORD ignored = 0;
    // Gives the buffer size the block needs; 0 means the file has no version resource.
    DWORD size = GetFileVersionInfoSizeA(HOZA_SHIPPED_EXE, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(HOZA_SHIPPED_EXE, 0, size, &info[0]));

    VS_FIXEDFILEINFO *fixed = 0;
    UINT len = 0;
    // The root query "\\" returns the fixed-size block.
    ASSERT_TRUE(VerQueryValueA(&info[0], "\\", reinterpret_cast<void **>(&fixed), &len));
    EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
    // The version the project sets, the one place it is given.
    const DWORD versionMs = (HOZA_VERSION_MAJOR << 16) | HOZA_VERSION_MINOR;
    const DWORD versionLs = (HOZA_VERSION_PATCH << 16) | HOZA_VERSION_TWEAK;
    EXPECT_EQ(versionMs, fixed->dwFileVersionMS);
    EXPECT_EQ(versionLs, fixed->dwFileVersionLS);
    EXPECT_EQ(versionMs, fixed->dwProductVersionMS);
    EXPECT_EQ(versionLs, fixed->dwProductVersionLS);
    EXPECT_EQ(0x17u, fixed->dwFileFlagsMask);
    EXPECT_EQ(0u, fixed->dwFileFlags);
    EXPECT_EQ(static_cast<DWORD>(VOS__WINDOWS32), fixed->dwFileOS);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);
    EXPECT_EQ(0u, fixed->dwFileSubtype);

    WORD *translation = 0;
    // Exactly one translation entry: language 0x0411 with code page 0x04B0, which is 1200, UTF-16.
    ASSERT_TRUE(VerQueryValueA(&info[0], "\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation), &len));
    ASSERT_EQ(4u, len);
    EXPECT_EQ(0x0411, translation[0]);
    EXPECT_EQ(0x04B0, translation[1]);

    char version[64];
    // The text forms of both versions must read with comma and space, as in "1, 2, 3, 4", built
    // from the same four numbers as the fixed block.
    std::sprintf(version, "%d, %d, %d, %d", HOZA_VERSION_MAJOR, HOZA_VERSION_MINOR, HOZA_VERSION_PATCH,
                 HOZA_VERSION_TWEAK);
    const char *const strings[][2] = {
        { "FileDescription", "Hoza Start Menu" }, { "FileVersion", version },
        { "InternalName", "Hoza" }, { "OriginalFilename", "Hoza.exe" },
        { "ProductName", "Hoza Start Menu" }, { "ProductVersion", version },
    };
    for (const auto &kv : strings) {
        char *value = 0;
        // The string table's key is that translation written as eight hex digits.
        std::string key = std::string("\\StringFileInfo\\041104b0\\") + kv[0];
        ASSERT_TRUE(VerQueryValueA(&info[0], key.c_str(), reinterpret_cast<void **>(&value), &len)) << kv[0];
        EXPECT_STREQ(kv[1], value) << kv[0];
    }
}

// Each element of the manifest, as the file holds it, and why it is there.
TEST_F(ShippedExe, ManifestDeclaresInvokerLevelSupportedSystemsAndDpiAwareness)
{
    // Type 24 is RT_MANIFEST; name 1 is the manifest the loader applies to an executable.
    const std::string m = Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1), kEnglishUs);
    ASSERT_FALSE(m.empty());
    const struct {
        const char *element;
        const char *why;
    } wanted[] = {
        { "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">", "the root" },
        { "<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">", "the execution level's block" },
        { "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
          "no guess from the file's name that it installs something" },
        { "<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">", "the systems' block" },
        { "<supportedOS Id=\"{e2011457-1546-43c5-a5fe-008deee3d3f0}\"/>", "Vista" },
        { "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>", "7" },
        { "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>", "8" },
        { "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>", "8.1" },
        { "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>", "10 and 11" },
        { "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
          "the system's DPI, no stretched window" },
    };
    for (const auto &w : wanted) {
        const size_t at = m.find(w.element);
        EXPECT_NE(std::string::npos, at) << w.why << ": " << w.element;
        // Searching again from one past the match catches a repeated element. When the first
        // search failed, npos + 1 wraps to 0, so this search repeats the first one and fails as
        // well, adding no second failure of its own.
        EXPECT_EQ(std::string::npos, m.find(w.element, at + 1)) << "twice: " << w.element;
    }
    // The classic controls: no dependency, on common controls 6 or any.
    EXPECT_EQ(std::string::npos, m.find("dependency"));
    EXPECT_EQ(std::string::npos, m.find("Common-Controls"));
    EXPECT_EQ(std::string::npos, m.find("dpiAwareness")) << "per-monitor awareness: the layout scales once";
}

// The same manifest as the system's loader reads it.
TEST_F(ShippedExe, ManifestIsReadByTheSystemAsInvokerOnTheSupportedSystems)
{
    // The loader parses manifest 1 of the file itself. A malformed manifest fails here, and the
    // message carries the system's error code.
    ACTCTXA ctx = ACTCTXA();
    ctx.cbSize = sizeof ctx;
    ctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    ctx.lpSource = HOZA_SHIPPED_EXE;
    ctx.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE h = CreateActCtxA(&ctx);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << "the manifest does not parse: " << GetLastError();

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION();
    SIZE_T got = 0;
    // The run level as the loader read it. A UiAccess of 0 corresponds to uiAccess="false".
    EXPECT_TRUE(QueryActCtxW(0, h, 0, RunlevelInformationInActivationContext, &level, sizeof level, &got));
    EXPECT_EQ(ACTCTX_RUN_LEVEL_AS_INVOKER, level.RunLevel);
    EXPECT_EQ(0u, level.UiAccess);

    // Each system the compatibility block names, as the loader lists them:
    // a GUID and a type, with (newer systems, Wine) the version last tested
    // after them, 8-byte aligned.
    std::string info(4096, '\0');
    ASSERT_TRUE(QueryActCtxW(0, h, 0, CompatibilityInformationInActivationContext, &info[0], info.size(), &got));
    // The block starts with the element count. Entries then follow at 20 bytes each after 4 bytes,
    // or at 32 bytes each after 8, and the returned size picks the layout. Example: five systems
    // give 104 bytes in the first layout and 168 in the second; any other size fails.
    const DWORD count = At<DWORD>(info, 0);
    size_t first = 0, each = 0;
    if (got == 4 + 20 * count)
        first = 4, each = 20;
    else if (got == 8 + 32 * count)
        first = 8, each = 32;
    ASSERT_NE(0u, each) << got << " bytes for " << count << " systems";
    std::set<std::string> systems;
    for (DWORD i = 0; i < count; ++i) {
        const GUID id = At<GUID>(info, first + i * each);
        EXPECT_EQ(static_cast<DWORD>(ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS), At<DWORD>(info, first + i * each + 16));
        char text[40];
        // Formats each GUID in lower case without braces, the form the manifest uses, so the set
        // compares directly with the texts below.
        std::sprintf(text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", static_cast<unsigned long>(id.Data1),
                     id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
                     id.Data4[6], id.Data4[7]);
        systems.insert(text);
    }
    EXPECT_EQ((std::set<std::string>{ "e2011457-1546-43c5-a5fe-008deee3d3f0", "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
                                      "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
                                      "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a" }),
              systems);
    ReleaseActCtx(h);
}

} // namespace
