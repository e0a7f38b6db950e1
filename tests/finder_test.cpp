// The recursive file finder, on real folders and on made-up listings served
// through the enumeration seam.
#include <gtest/gtest.h>

#include "../src/launch/FindFile.h"
#include "Bounded.h"
#include "Scoped.h"
#include "Scratch.h"
#include "Text.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- A made-up tree: directory -> entries in listing order.

struct Entry {
    std::string name;
    bool dir;
    std::wstring wide;            // the name, when the code page may not hold it
    const wchar_t *shortName;     // null: "GAME.EXE"
};
Entry Dir(const std::string &name) { return Entry{ name, true, std::wstring(), 0 }; }
Entry File(const std::string &name) { return Entry{ name, false, std::wstring(), 0 }; }
// An entry by its wide name and its short name ("" for none).
Entry Named(bool dir, const std::wstring &wide, const wchar_t *shortName)
{
    return Entry{ std::string(), dir, wide, shortName };
}

std::map<std::string, std::vector<Entry> > s_tree;
std::vector<std::string> s_patterns; // every pattern asked for, in order
struct Listing {
    const std::vector<Entry> *entries;
    size_t next;
    bool open;
};
std::vector<Listing> s_listings;
int s_badCalls = 0; // next or close on a handle that is not open

const INT_PTR kHandleBase = 0x4000;

// The listing is wide, as the platform's; the names here are ANSI bytes
// unless given wide.
void Fill(const Entry &e, WIN32_FIND_DATAW *fd)
{
    std::memset(fd, 0, sizeof *fd);
    fd->dwFileAttributes = e.dir ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    const std::wstring name = e.wide.empty() ? kit::Wide(e.name) : e.wide;
    std::wcsncpy(fd->cFileName, name.c_str(), MAX_PATH - 1);
    // A name held exactly goes by itself: a short name that would match
    // must not.
    std::wcscpy(fd->cAlternateFileName, e.shortName ? e.shortName : L"GAME.EXE");
}

Listing *Find(HANDLE h)
{
    INT_PTR i = reinterpret_cast<INT_PTR>(h) - kHandleBase;
    if (i < 0 || i >= static_cast<INT_PTR>(s_listings.size()) || !s_listings[i].open) {
        ++s_badCalls;
        return 0;
    }
    return &s_listings[i];
}

HANDLE WINAPI FakeFindFirst(LPCWSTR pattern, LPWIN32_FIND_DATAW fd)
{
    std::string p = kit::MultiByte(pattern);
    s_patterns.push_back(p);
    const std::string tail = "\\*.*";
    if (p.size() < tail.size() || p.compare(p.size() - tail.size(), tail.size(), tail) != 0)
        return INVALID_HANDLE_VALUE;
    auto it = s_tree.find(p.substr(0, p.size() - tail.size()));
    if (it == s_tree.end() || it->second.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    s_listings.push_back(Listing{ &it->second, 1, true });
    Fill(it->second[0], fd);
    return reinterpret_cast<HANDLE>(kHandleBase + static_cast<INT_PTR>(s_listings.size()) - 1);
}

BOOL WINAPI FakeFindNext(HANDLE h, LPWIN32_FIND_DATAW fd)
{
    Listing *l = Find(h);
    if (!l || l->next >= l->entries->size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    Fill((*l->entries)[l->next++], fd);
    return TRUE;
}

BOOL WINAPI FakeFindClose(HANDLE h)
{
    Listing *l = Find(h);
    if (!l)
        return FALSE;
    l->open = false;
    return TRUE;
}

// Real listings, except one pattern that cannot be opened.
std::string s_blockedPattern;

HANDLE WINAPI BlockingFindFirst(LPCWSTR pattern, LPWIN32_FIND_DATAW fd)
{
    s_patterns.push_back(kit::MultiByte(pattern));
    if (s_blockedPattern == s_patterns.back()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return FindFirstFileW(pattern, fd);
}

// Real listings, counted; past a cap every listing is refused, so a walk
// that runs away soon ends and shows in the count.
const size_t kListingCap = 500;

HANDLE WINAPI CountingFindFirst(LPCWSTR pattern, LPWIN32_FIND_DATAW fd)
{
    s_patterns.push_back(kit::MultiByte(pattern));
    if (s_patterns.size() > kListingCap) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return FindFirstFileW(pattern, fd);
}

// ---- Running the finder with a result buffer watched on all sides.

enum { kGuard = 16 };
const char kMarker = 0x7E;

struct Outcome {
    int found;
    std::string result;  // when found
    bool untouched;      // the whole buffer as it was before the call
    bool guardIntact;    // nothing past the 260 characters
};

Outcome Check(int found, const char *buf, const char *before)
{
    Outcome o;
    o.found = found;
    o.result = found ? std::string(buf, strnlen(buf, MAX_PATH)) : std::string();
    o.untouched = std::memcmp(buf, before, MAX_PATH + kGuard) == 0;
    o.guardIntact = std::memcmp(buf + MAX_PATH, before + MAX_PATH, kGuard) == 0;
    return o;
}

Outcome Search(const char *wanted, const std::string &dir)
{
    char buf[MAX_PATH + kGuard], before[sizeof buf];
    std::memset(buf, kMarker, sizeof buf);
    std::memcpy(before, buf, sizeof buf);
    int found = FindFileRecursive(wanted, dir.c_str(), buf);
    return Check(found, buf, before);
}

// As the launcher calls it: one buffer for the directory and the result.
Outcome SearchShared(const char *wanted, const std::string &dir)
{
    char buf[MAX_PATH + kGuard], before[sizeof buf];
    std::memset(buf, kMarker, sizeof buf);
    if (dir.size() >= MAX_PATH) {
        ADD_FAILURE() << "directory does not fit the buffer";
        return Outcome();
    }
    std::memcpy(buf, dir.c_str(), dir.size() + 1);
    std::memcpy(before, buf, sizeof buf);
    int found = FindFileRecursive(wanted, buf, buf);
    return Check(found, buf, before);
}

class Finder : public ::testing::Test {
protected:
    // Each test's own listings end with it.
    Finder() : m_seam(g_FindFileApi, g_FindFileApi) {}

    void SetUp() override
    {
        s_tree.clear();
        s_patterns.clear();
        s_listings.clear();
        s_badCalls = 0;
        s_blockedPattern.clear();
    }
    void TearDown() override
    {
        ExpectAllClosed();
    }
    // Each listing opened is closed exactly once, on a hit as on a miss.
    void ExpectAllClosed()
    {
        for (size_t i = 0; i < s_listings.size(); ++i)
            EXPECT_FALSE(s_listings[i].open) << "listing " << i << " left open";
        EXPECT_EQ(0, s_badCalls) << "a handle was used or closed after it was closed";
    }
    void UseFakeTree()
    {
        FindFileApi fake = { FakeFindFirst, FakeFindNext, FakeFindClose, GetShortPathNameW };
        g_FindFileApi = fake;
    }
    void UseCountingListings()
    {
        FindFileApi counting = { CountingFindFirst, FindNextFileW, FindClose, GetShortPathNameW };
        g_FindFileApi = counting;
    }
    void ResetFake()
    {
        ExpectAllClosed();
        s_patterns.clear();
        s_listings.clear();
    }

    kit::ScopedSeam<FindFileApi> m_seam;
};

std::vector<std::string> Patterns(std::initializer_list<std::string> dirs)
{
    std::vector<std::string> v;
    for (const std::string &d : dirs)
        v.push_back(d + "\\*.*");
    return v;
}

// The short name that the platform gives the last name of path, or "".
std::wstring ShortNameOf(const std::wstring &path)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(path.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return std::wstring();
    FindClose(h);
    return fd.cAlternateFileName;
}

// ---- Real folders.

TEST_F(Finder, ListedNameMatchesInAnyCaseAndResultKeepsTheWantedName)
{
    const char *const onDisk[] = { "GAME.EXE", "Game.exe", "game.exe", "gAmE.eXe" };
    for (const char *name : onDisk) {
        SCOPED_TRACE(name);
        kit::TempDir t;
        t.File(name);

        Outcome o = Search("game.exe", t.path());
        EXPECT_EQ(1, o.found);
        EXPECT_EQ(t.path() + "\\game.exe", o.result);
        EXPECT_TRUE(o.guardIntact);

        // The wanted name is not lower-cased: an upper-case letter in it
        // can never match.
        Outcome upper = Search("Game.exe", t.path());
        EXPECT_EQ(0, upper.found);
        EXPECT_TRUE(upper.untouched);
    }
}

TEST_F(Finder, FindsAFileFiveLevelsDown)
{
    kit::TempDir t;
    t.File("a\\other.txt");
    t.File("a\\b\\c\\d\\game.ex");
    t.File("a\\b\\c\\d\\e\\Game.Exe");
    const std::string want = t.path() + "\\a\\b\\c\\d\\e\\game.exe";

    EXPECT_EQ(want, Search("game.exe", t.path()).result);
    Outcome shared = SearchShared("game.exe", t.path());
    EXPECT_EQ(1, shared.found);
    EXPECT_EQ(want, shared.result);
    EXPECT_TRUE(shared.guardIntact);
}

TEST_F(Finder, DirectoryNamedLikeTheFileIsSearchedNotMatched)
{
    kit::TempDir t;
    t.Dir("game.exe");
    t.File("game.exe\\readme.txt");
    Outcome empty = Search("game.exe", t.path());
    EXPECT_EQ(0, empty.found);
    EXPECT_TRUE(empty.untouched);

    kit::TempDir u;
    u.File("GAME.exe\\Game.EXE");
    // The directory as listed, the file as wanted.
    EXPECT_EQ(u.path() + "\\GAME.exe\\game.exe", Search("game.exe", u.path()).result);
}

TEST_F(Finder, MissLeavesTheResultBufferUntouched)
{
    kit::TempDir t;
    t.File("game.ex");
    t.File("game.exe.txt");
    t.File("xgame.exe");
    t.File("sub\\deeper\\nothing.txt");
    t.Dir("empty");

    Outcome separate = Search("game.exe", t.path());
    EXPECT_EQ(0, separate.found);
    EXPECT_TRUE(separate.untouched);

    Outcome shared = SearchShared("game.exe", t.path());
    EXPECT_EQ(0, shared.found);
    EXPECT_TRUE(shared.untouched) << "the directory in the shared buffer was changed";

    Outcome missing = Search("game.exe", t.path() + "\\no-such-folder");
    EXPECT_EQ(0, missing.found);
    EXPECT_TRUE(missing.untouched);
}

TEST_F(Finder, SharedBufferHitAppendsToTheDirectory)
{
    kit::TempDir t;
    t.File("GAME.EXE");
    Outcome top = SearchShared("game.exe", t.path());
    EXPECT_EQ(1, top.found);
    EXPECT_EQ(t.path() + "\\game.exe", top.result);
    EXPECT_TRUE(top.guardIntact);

    kit::TempDir u;
    u.File("Data\\Sub\\game.exe");
    EXPECT_EQ(u.path() + "\\Data\\Sub\\game.exe", SearchShared("game.exe", u.path()).result);
}

TEST_F(Finder, UnlistableSubFolderDoesNotStopTheSearch)
{
    // Wine run by root reads any folder whatever its permissions, so the
    // refusal comes from the seam; everything else is the real disk.
    kit::TempDir t;
    t.File("Blocked\\game.exe");
    t.File("game.exe");
    ASSERT_EQ(t.path() + "\\Blocked\\game.exe", Search("game.exe", t.path()).result)
        << "listing order is not what this case relies on";

    s_blockedPattern = t.path() + "\\Blocked\\*.*";
    FindFileApi blocking = { BlockingFindFirst, FindNextFileW, FindClose, GetShortPathNameW };
    g_FindFileApi = blocking;

    Outcome o = Search("game.exe", t.path());
    EXPECT_EQ(1, o.found);
    EXPECT_EQ(t.path() + "\\game.exe", o.result);
    EXPECT_EQ(Patterns({ t.path(), t.path() + "\\Blocked" }), s_patterns);
}

TEST_F(Finder, HiddenAndSystemEntriesAreSearched)
{
    kit::TempDir t;
    const std::string dir = t.Dir("Hid");
    const std::string file = t.File("Hid\\game.exe");
    const DWORD hs = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), hs));
    ASSERT_TRUE(SetFileAttributesA(dir.c_str(), hs));
    ASSERT_EQ(hs, GetFileAttributesA(file.c_str()) & hs);
    ASSERT_EQ(hs, GetFileAttributesA(dir.c_str()) & hs);

    EXPECT_EQ(file, Search("game.exe", t.path()).result);
}

TEST_F(Finder, NamesHeldOnlyByABestFitAreNotTheWantedOnes)
{
    // Code page 932 lists hozà.bmp in ANSI as hoza.bmp, a name that opens
    // nothing, and Café as Cafe.
    kit::TempDir t;
    const std::wstring root = kit::Wide(t.path());
    for (const wchar_t *name : { L"hozà.bmp", L"hozá.ini", L"gâme.exe" })
        ASSERT_TRUE(kit::MakeFileW(root + L"\\" + name));
    const std::wstring cafe = root + L"\\Café";
    ASSERT_TRUE(kit::MakeDirW(cafe) && kit::MakeFileW(cafe + L"\\game.exe"));

    for (const char *wanted : { "hoza.bmp", "hoza.ini" }) {
        SCOPED_TRACE(wanted);
        Outcome o = Search(wanted, t.path());
        EXPECT_EQ(0, o.found);
        EXPECT_TRUE(o.untouched);
    }
    const bool held = kit::Wide(kit::MultiByte(L"Café")) == L"Café";
    const std::string folder = held ? kit::MultiByte(L"Café") : kit::MultiByte(ShortNameOf(cafe));
    ASSERT_FALSE(folder.empty()) << "the folder has no short name";
    Outcome game = Search("game.exe", t.path());
    EXPECT_EQ(t.path() + "\\" + folder + "\\game.exe", game.result);
    EXPECT_TRUE(kit::FileExists(game.result));
}

// ---- Made-up listings.

TEST_F(Finder, DotEntriesAreNeverDescendedInto)
{
    UseFakeTree();
    s_tree["C:\\D"] = { Dir("."), Dir(".."), File("x.txt") };
    // A descent into either would find a match here.
    s_tree["C:\\D\\."] = { File("game.exe") };
    s_tree["C:\\D\\.."] = { File("game.exe") };

    Outcome o = Search("game.exe", "C:\\D");
    EXPECT_EQ(0, o.found);
    EXPECT_TRUE(o.untouched);
    EXPECT_EQ(Patterns({ "C:\\D" }), s_patterns);
}

TEST_F(Finder, EntriesAreTakenInListingOrder)
{
    UseFakeTree();
    s_tree["C:\\D\\Data"] = { Dir("Sub") };
    s_tree["C:\\D\\Data\\Sub"] = { File("game.exe") };
    s_tree["C:\\D\\Later"] = { File("game.exe") };

    s_tree["C:\\D"] = { Dir("Data"), File("game.exe"), Dir("Later") };
    EXPECT_EQ("C:\\D\\Data\\Sub\\game.exe", Search("game.exe", "C:\\D").result);
    // The first match ends the whole search.
    EXPECT_EQ(Patterns({ "C:\\D", "C:\\D\\Data", "C:\\D\\Data\\Sub" }), s_patterns);

    ResetFake();
    s_tree["C:\\D"] = { File("game.exe"), Dir("Data"), Dir("Later") };
    EXPECT_EQ("C:\\D\\game.exe", SearchShared("game.exe", "C:\\D").result);
    EXPECT_EQ(Patterns({ "C:\\D" }), s_patterns);
}

TEST_F(Finder, MissWalksEveryListableDirectoryAndClosesEach)
{
    UseFakeTree();
    s_tree["C:\\D"] = { Dir("."), Dir(".."), Dir("A"), File("y"), Dir("Empty"), Dir("B") };
    s_tree["C:\\D\\A"] = { Dir("A1"), File("game.ex") };
    s_tree["C:\\D\\A\\A1"] = { File("z") };
    s_tree["C:\\D\\B"] = { File("GAME.EXE.bak") };

    Outcome o = SearchShared("game.exe", "C:\\D");
    EXPECT_EQ(0, o.found);
    EXPECT_TRUE(o.untouched);
    EXPECT_EQ(Patterns({ "C:\\D", "C:\\D\\A", "C:\\D\\A\\A1", "C:\\D\\Empty", "C:\\D\\B" }), s_patterns);
    EXPECT_EQ(4u, s_listings.size()); // the empty one gave no handle
}

TEST_F(Finder, RootDirectoryGivesDoubledBackslashes)
{
    UseFakeTree();
    s_tree["C:\\"] = { Dir("Data"), File("Game.exe") };
    s_tree["C:\\\\Data"] = { File("x") };

    Outcome o = SearchShared("game.exe", "C:\\");
    EXPECT_EQ(1, o.found);
    EXPECT_EQ("C:\\\\game.exe", o.result);
    EXPECT_EQ(std::vector<std::string>({ "C:\\\\*.*", "C:\\\\Data\\*.*" }), s_patterns);
}

TEST_F(Finder, LowerCasingIsBytewiseAsciiOnly)
{
    // 0x83 0x41 is a double-byte katakana; its second byte is an ASCII
    // capital and is lowered like one. Other bytes never change.
    UseFakeTree();
    s_tree["C:\\J"] = { File("\x83\x41.EXE"), File("\xC0.exe") };
    const struct { const char *wanted; int found; } cases[] = {
        { "\x83\x61.exe", 1 }, { "\x83\x41.exe", 0 }, { "\xE0.exe", 0 }, { "\xC0.exe", 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.wanted)));
        ResetFake();
        Outcome o = Search(c.wanted, "C:\\J");
        EXPECT_EQ(c.found, o.found);
        EXPECT_EQ(c.found ? std::string("C:\\J\\") + c.wanted : std::string(), o.result);
        EXPECT_EQ(!c.found, o.untouched);
    }
}

TEST_F(Finder, NameTheCodePageDoesNotHoldGoesByItsShortNameOrIsPassedOver)
{
    // Without a short name such a folder is never listed and such a file
    // never taken; with one, the short name is the entry's name in every
    // path, and a later entry of the same name comes second.
    UseFakeTree();
    s_tree["C:\\G"] = { Named(true, L"한국어", L""), Named(false, L"gâme.exe", L""), Named(true, L"데이터", L"DATA~1"),
                         File("game.exe") };
    s_tree["C:\\G\\???"] = { File("game.exe") }; // 한국어 by the default character
    s_tree["C:\\G\\DATA~1"] = { Named(false, L"hozà.bmp", L"HOZA~1.BMP"), File("GAME.EXE") };

    Outcome o = SearchShared("game.exe", "C:\\G");
    EXPECT_EQ("C:\\G\\DATA~1\\game.exe", o.result);
    EXPECT_EQ(Patterns({ "C:\\G", "C:\\G\\DATA~1" }), s_patterns);
    ResetFake();
    EXPECT_EQ(0, Search("hoza.bmp", "C:\\G").found);

    // The 259-character rule holds for the path built: one '?' where the
    // short name takes four characters.
    const struct { size_t dirLength; bool listed; } cases[] = { { 250, true }, { 251, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dirLength);
        ResetFake();
        const std::string d = "C:\\" + std::string(c.dirLength - 3, 'd');
        s_tree[d] = { Named(true, L"한", L"AB~1") };
        s_tree[d + "\\AB~1"] = { File("x") };
        EXPECT_EQ(0, Search("game.exe", d).found);
        EXPECT_EQ(c.listed ? Patterns({ d, d + "\\AB~1" }) : Patterns({ d }), s_patterns);
    }
}

TEST_F(Finder, CurrentFolderTheCodePageDoesNotHoldIsSearchedInItsShortFormOrNotAtAll)
{
    kit::TempDir t;
    const std::wstring folder = kit::Wide(t.path()) + L"\\한국어", below = folder + L"\\표";
    ASSERT_TRUE(kit::MakeDirW(folder) && kit::MakeDirW(below) && kit::MakeFileW(below + L"\\hoza.ini"));
    wchar_t shortForm[MAX_PATH];
    const DWORD n = GetShortPathNameW(folder.c_str(), shortForm, MAX_PATH);
    ASSERT_TRUE(n > 0 && n < MAX_PATH);
    const std::string shortDir = kit::MultiByte(shortForm);
    ASSERT_EQ(std::string::npos, shortDir.find('?')) << shortDir;
    kit::ScopedCurrentDirectory cwd(folder);
    ASSERT_TRUE(cwd.ok());

    static const char *const kNames[] = { "hoza.ini", "hoza.bmp" };
    char dir[MAX_PATH], paths[2][MAX_PATH];
    EXPECT_EQ(CURRENT_DIR_SHORT, GetAnsiCurrentDirectory(dir));
    EXPECT_EQ(shortDir, dir);
    ASSERT_EQ(1u, FindAllBelowCurrentDirectory(kNames, paths, 2));
    EXPECT_TRUE(kit::FileExists(paths[0])) << paths[0];
    EXPECT_EQ(0u, std::string(paths[0]).find(shortDir + "\\")) << paths[0];

    UseCountingListings();
    g_FindFileApi.shortPathName = kit::LongFormOnly;
    s_patterns.clear();
    EXPECT_EQ(CURRENT_DIR_UNUSABLE, GetAnsiCurrentDirectory(dir));
    EXPECT_EQ(0u, FindAllBelowCurrentDirectory(kNames, paths, 2));
    EXPECT_TRUE(s_patterns.empty()) << "listed " << s_patterns[0];
}

// ---- Paths at the 259-character limit.

TEST_F(Finder, StartDirectoryMustLeaveRoomForThePattern)
{
    UseFakeTree();
    const struct { size_t length; bool listed; } cases[] = { { 255, true }, { 256, false }, { 300, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        ResetFake();
        const std::string d = "C:\\" + std::string(c.length - 3, 'd');
        s_tree[d] = { File("x") };

        Outcome o = Search("game.exe", d);
        EXPECT_EQ(0, o.found);
        EXPECT_TRUE(o.untouched);
        if (c.listed) {
            ASSERT_EQ(1u, s_patterns.size());
            EXPECT_EQ(259u, s_patterns[0].size());
        } else {
            EXPECT_TRUE(s_patterns.empty()) << "listed a cut pattern";
        }
    }
}

TEST_F(Finder, OverlongSubDirectoryIsPassedOver)
{
    UseFakeTree();
    const std::string d = "C:\\Top";
    // Sub-directory paths around the limit; only one of up to 255
    // characters leaves room for its own pattern.
    const struct { size_t pathLength; bool listed; } cases[] = {
        { 255, true }, { 256, false }, { 259, false }, { 260, false }, { 266, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pathLength);
        ResetFake();
        const std::string name(c.pathLength - d.size() - 1, 's');
        s_tree[d] = { Dir(name), File("game.exe") };
        s_tree[d + "\\" + name] = { File("other.txt") };

        Outcome o = Search("game.exe", d);
        EXPECT_EQ(1, o.found);
        EXPECT_EQ("C:\\Top\\game.exe", o.result);
        EXPECT_TRUE(o.guardIntact);
        EXPECT_EQ(c.listed ? Patterns({ d, d + "\\" + name }) : Patterns({ d }), s_patterns);
    }
}

TEST_F(Finder, MatchWhoseFullPathWouldNotFitIsPassedOver)
{
    UseFakeTree();
    const std::string d = "C:\\" + std::string(197, 'r'); // 200 characters
    const std::string tooLong(50, 's');                   // d\s..s\game.exe: 260
    const std::string fits(49, 't');                      // d\t..t\game.exe: 259
    s_tree[d] = { Dir(tooLong), Dir(fits) };
    s_tree[d + "\\" + tooLong] = { File("GAME.EXE") };
    s_tree[d + "\\" + fits] = { File("GAME.EXE") };
    const std::string want = d + "\\" + fits + "\\game.exe";
    ASSERT_EQ(259u, want.size());

    Outcome o = Search("game.exe", d);
    EXPECT_EQ(1, o.found);
    EXPECT_EQ(want, o.result);
    EXPECT_TRUE(o.guardIntact);
    EXPECT_EQ(Patterns({ d, d + "\\" + tooLong, d + "\\" + fits }), s_patterns);

    ResetFake();
    Outcome shared = SearchShared("game.exe", d);
    EXPECT_EQ(want, shared.result);
    EXPECT_TRUE(shared.guardIntact);

    // The same at the top level: 255 + "\game.exe" cannot fit.
    ResetFake();
    const std::string top = "C:\\" + std::string(252, 'd');
    s_tree[top] = { File("game.exe") };
    Outcome none = Search("game.exe", top);
    EXPECT_EQ(0, none.found);
    EXPECT_TRUE(none.untouched);
}



// ---- Links. Wine shows Unix symbolic links as reparse-point directories;
// the tree is made by a ctest fixture, since Wine cannot create links.

TEST_F(Finder, LinksBackUpTheTreeAreNotWalkedAgainButOtherLinksAre)
{
    // a/up and a/up2 lead to the root, a/tob to b, b/toa back to a.
    const std::string root = HOZA_LINKS_TREE;
    ASSERT_TRUE(kit::IsLink(root + "\\a\\up"))
        << "the link fixture did not run";

    // On a worker thread, so a runaway fails the test instead of hanging
    // the run.
    Outcome miss;
    ASSERT_TRUE(kit::RunWithin(30000, [&] { miss = Search("game.exe", root); })) << "the search ran away";
    EXPECT_EQ(0, miss.found);
    EXPECT_TRUE(miss.untouched);

    const std::string game = root + "\\b\\game.exe";
    ASSERT_TRUE(kit::WriteFileBytes(game, "x"));
    Outcome hit;
    bool done = kit::RunWithin(30000, [&] { hit = Search("game.exe", root + "\\a"); });
    DeleteFileA(game.c_str());
    ASSERT_TRUE(done) << "the search ran away";
    EXPECT_EQ(1, hit.found);
    EXPECT_EQ(root + "\\a\\tob\\game.exe", hit.result);
}

// ---- Links that fan out, lead back up or lead to files (tests/link_trees.sh
// tells what each tree holds). The listings are the real ones, counted
// (UseCountingListings).

// Which folder on disk a listing was of, whatever path led there.
std::string FolderOnDisk(const std::string &pattern)
{
    const std::string dir = pattern.substr(0, pattern.size() - 4); // less "\*.*"
    HANDLE h = CreateFileA(dir.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, 0);
    BY_HANDLE_FILE_INFORMATION info;
    bool ok = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    if (!ok)
        return "unknown: " + dir;
    char id[64];
    std::sprintf(id, "%08lx:%08lx%08lx", info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
    return id;
}

TEST_F(Finder, EachFolderIsListedAtMostOnceThroughLinksAndOnceThroughItsRealPath)
{
    const std::string trees = HOZA_LINK_TREES;
    ASSERT_TRUE(kit::IsLink(trees + "\\fans\\d00\\a"))
        << "the link fixture did not run";
    std::string chain = "d00"; // d00, then a into d01, ... a into d23
    for (int i = 1; i <= 23; ++i)
        chain += "\\a";

    const struct {
        const char *tree;
        const char *wanted;
        std::string found; // below the tree; empty for a miss
        size_t listings;
    } cases[] = {
        // The top, its 24 folders, and d01 to d23 once more through d00's
        // chain of a links; every b and every later a is passed over.
        { "fans", "hoza.ini", "", 1 + 24 + 23 },
        { "fans", "game.exe", chain + "\\game.exe", 1 + 1 + 23 },
        // As fans, with zz; top always leads up the path; d01's prev is the
        // one way through a link into d00, every other prev is passed over.
        { "fans-up", "hoza.ini", "", 1 + 25 + 23 + 1 },
        { "fans-up", "game.exe", "zz\\game.exe", 1 + 25 + 23 + 1 },
        // z through a/lz, then through its real path; b/lz is passed over.
        { "later", "hoza.ini", "", 7 },
        { "later", "game.exe", "a\\lz\\sub\\game.exe", 4 },
        // A link to a file is a file: matched by its own name, never entered.
        { "filelink", "game.exe", "a\\game.exe", 2 },
        { "filelink", "game.bin", "store\\game.bin", 3 },
    };
    UseCountingListings();
    for (const auto &c : cases) {
        const std::string root = trees + "\\" + c.tree;
        SCOPED_TRACE(root + ": " + c.wanted);
        s_patterns.clear();

        Outcome o = SearchShared(c.wanted, root);
        EXPECT_EQ(c.found.empty() ? 0 : 1, o.found);
        EXPECT_EQ(c.found.empty() ? std::string() : root + "\\" + c.found, o.result);
        EXPECT_EQ(c.found.empty(), o.untouched);
        EXPECT_TRUE(o.guardIntact);
        EXPECT_EQ(c.listings, s_patterns.size()) << "first listings: " << testing::PrintToString(
            std::vector<std::string>(s_patterns.begin(), s_patterns.begin() + std::min<size_t>(s_patterns.size(), 30)));

        std::map<std::string, int> times;
        for (const std::string &p : s_patterns)
            ++times[FolderOnDisk(p)];
        for (const auto &t : times)
            EXPECT_LE(t.second, 2) << "folder " << t.first << " listed " << t.second << " times";
    }

    // The order: z is entered through the first link to it, and listed
    // again when its real path comes.
    s_patterns.clear();
    const std::string later = trees + "\\later";
    EXPECT_EQ(0, Search("hoza.ini", later).found);
    EXPECT_EQ(Patterns({ later, later + "\\a", later + "\\a\\lz", later + "\\a\\lz\\sub", later + "\\b",
                         later + "\\z", later + "\\z\\sub" }),
              s_patterns);
}

// ---- A link too long to list below (tests/link_trees.sh, long-link).

TEST_F(Finder, LinkTooLongToListBelowLeavesItsFolderToALaterLink)
{
    // outside is reached only through links: four whose paths have 256 to
    // 259 characters, too long for a pattern below them, then short.
    const std::string top = std::string(HOZA_LINK_TREES) + "\\long-link\\top";
    std::vector<size_t> links; // path lengths, in listing order
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((top + "\\*.*").c_str(), &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << "the link fixture did not run";
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            links.push_back(top.size() + 1 + std::strlen(fd.cFileName));
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    ASSERT_EQ(std::vector<size_t>({ 256, 257, 258, 259, top.size() + 6 }), links)
        << "the fixture's links, or their listing order, are not what this case relies on";

    UseCountingListings();
    Outcome o = Search("game.exe", top);
    EXPECT_EQ(1, o.found);
    EXPECT_EQ(top + "\\short\\game.exe", o.result);
    EXPECT_EQ(Patterns({ top, top + "\\short" }), s_patterns);
}

// ---- Several names in one walk: each finds what its own search finds, and
// the walk is the longer of the two searches, listing for listing.

struct Pair {
    Outcome first, second;
    std::vector<std::string> patterns;
};

Pair BothAtOnce(const char *a, const char *b, const std::string &dir)
{
    char bufs[2][MAX_PATH + kGuard], before[MAX_PATH + kGuard];
    std::memset(bufs, kMarker, sizeof bufs);
    std::memcpy(before, bufs[0], sizeof before);
    const char *const wanted[] = { a, b };
    char *const results[] = { bufs[0], bufs[1] };
    s_patterns.clear();
    unsigned found = FindFilesRecursive(wanted, results, 2, dir.c_str());
    Pair p = { Check(found & 1, bufs[0], before), Check((found >> 1) & 1, bufs[1], before), s_patterns };
    EXPECT_EQ(0u, found & ~3u);
    return p;
}

void ExpectSameOutcome(const Outcome &alone, const Outcome &together)
{
    EXPECT_EQ(alone.found, together.found);
    EXPECT_EQ(alone.result, together.result);
    EXPECT_EQ(alone.untouched, together.untouched);
    EXPECT_TRUE(together.guardIntact);
}

// Returns the joint walk, for the caller's own checks.
Pair ExpectAsTwoSearches(const char *a, const char *b, const std::string &dir)
{
    s_patterns.clear();
    const Outcome first = Search(a, dir);
    const std::vector<std::string> firstWalk = s_patterns;
    s_patterns.clear();
    const Outcome second = Search(b, dir);
    const std::vector<std::string> secondWalk = s_patterns;

    const Pair both = BothAtOnce(a, b, dir);
    ExpectSameOutcome(first, both.first);
    ExpectSameOutcome(second, both.second);
    const std::vector<std::string> &longer = firstWalk.size() >= secondWalk.size() ? firstWalk : secondWalk;
    const std::vector<std::string> &shorter = firstWalk.size() >= secondWalk.size() ? secondWalk : firstWalk;
    EXPECT_TRUE(std::equal(shorter.begin(), shorter.end(), longer.begin())) << "the searches part ways";
    EXPECT_EQ(longer, both.patterns);
    return both;
}

TEST_F(Finder, TwoNamesInOneWalkFindWhatTwoSearchesFind)
{
    typedef std::map<std::string, std::vector<Entry> > Tree;
    const struct {
        const char *name;
        Tree tree;
        const char *ini, *bmp; // below C:\G, or null for none
        size_t listings;
    } cases[] = {
        { "IniBeforeBmp",
          { { "C:\\G", { File("hoza.ini"), Dir("Art"), File("x") } },
            { "C:\\G\\Art", { Dir("Deep") } },
            { "C:\\G\\Art\\Deep", { File("HOZA.BMP") } } },
          "hoza.ini", "Art\\Deep\\hoza.bmp", 3 },
        { "BmpBeforeIni",
          { { "C:\\G", { Dir("A"), Dir("B"), Dir("C") } },
            { "C:\\G\\A", { File("Hoza.Bmp") } },
            { "C:\\G\\B", { Dir("B1") } },
            { "C:\\G\\B\\B1", { File("hoza.ini") } },
            { "C:\\G\\C", { File("hoza.ini"), File("hoza.bmp") } } },
          "B\\B1\\hoza.ini", "A\\hoza.bmp", 4 },
        { "OnlyIni",
          { { "C:\\G", { Dir("A"), File("hoza.ini"), Dir("B") } },
            { "C:\\G\\A", { File("x") } },
            { "C:\\G\\B", { File("hoza.bm"), File("hoza.bmp.txt") } } },
          "hoza.ini", 0, 3 },
        { "Neither",
          { { "C:\\G", { Dir("A"), Dir("B"), File("hoza.in") } },
            { "C:\\G\\A", { Dir("A1") } },
            { "C:\\G\\A\\A1", { File("xhoza.ini") } },
            { "C:\\G\\B", { File("hoza.bmp.bak") } } },
          0, 0, 4 },
        { "BothInOneFolder",
          { { "C:\\G", { Dir("Pre"), Dir("Data"), Dir("Post") } },
            { "C:\\G\\Pre", { File("z") } },
            { "C:\\G\\Data", { File("HOZA.BMP"), File("x"), File("Hoza.ini"), Dir("Sub") } },
            { "C:\\G\\Data\\Sub", { File("hoza.ini") } },
            { "C:\\G\\Post", { File("hoza.ini") } } },
          "Data\\hoza.ini", "Data\\hoza.bmp", 3 },
    };
    UseFakeTree();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ResetFake();
        s_tree = c.tree;
        const Pair both = ExpectAsTwoSearches("hoza.ini", "hoza.bmp", "C:\\G");
        EXPECT_EQ(c.listings, both.patterns.size());
        EXPECT_EQ(c.ini ? std::string("C:\\G\\") + c.ini : std::string(), both.first.result);
        EXPECT_EQ(c.bmp ? std::string("C:\\G\\") + c.bmp : std::string(), both.second.result);
    }
}

TEST_F(Finder, TwoNamesThroughLinksFindWhatTwoSearchesFind)
{
    const std::string trees = HOZA_LINK_TREES;
    ASSERT_TRUE(kit::IsLink(trees + "\\later\\a\\lz"))
        << "the link fixture did not run";
    const struct {
        std::string dir;
        const char *a, *b;
    } cases[] = {
        // game.exe only behind a link; the walk goes on past it for the
        // other, which the link's folder must not hold a second time.
        { trees + "\\later", "game.exe", "hoza.ini" },
        { trees + "\\later", "hoza.ini", "game.exe" },
        // A link to a file is matched by its own name.
        { trees + "\\filelink", "game.bin", "game.exe" },
        { trees + "\\fans", "hoza.ini", "game.exe" },
        { trees + "\\fans-up", "game.exe", "hoza.ini" },
        { trees + "\\long-link\\top", "game.exe", "hoza.ini" },
        { trees + "\\cut-deep\\top", "hoza.ini", "game.exe" },
        { HOZA_LINKS_TREE, "game.exe", "hoza.ini" },
    };
    UseCountingListings();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dir + ": " + c.a + ", " + c.b);
        ExpectAsTwoSearches(c.a, c.b, c.dir);
    }
}

// ---- A link through which a folder can be listed but what is in it is cut
// off by length (tests/link_trees.sh, cut-link and cut-deep).

TEST_F(Finder, ALinkThatCutsOffWhatIsBelowItLeavesItsFolderToAShorterLink)
{
    const struct {
        const char *tree;
        size_t linkLength;
        std::string below; // from the folder the links lead to
    } cases[] = {
        // Listed through a link of 253 characters; game.exe would take 262.
        { "cut-link", 253, "" },
        // 230 characters, then a folder of 20: 251, and 260 with game.exe.
        { "cut-deep", 230, "\\" + std::string(20, 'd') },
    };
    UseCountingListings();
    for (const auto &c : cases) {
        const std::string top = std::string(HOZA_LINK_TREES) + "\\" + c.tree + "\\top";
        SCOPED_TRACE(top);
        const std::string longLink = top + "\\" + std::string(c.linkLength - top.size() - 1, 'a');
        const std::string shortLink = top + "\\short";
        ASSERT_TRUE(kit::IsLink(longLink)) << "the link fixture did not run";
        // Through the long link and again through the short one.
        const std::vector<std::string> walk =
            c.below.empty() ? Patterns({ top, longLink, shortLink })
                            : Patterns({ top, longLink, longLink + c.below, shortLink, shortLink + c.below });

        s_patterns.clear();
        Outcome game = Search("game.exe", top);
        EXPECT_EQ(shortLink + c.below + "\\game.exe", game.result);
        EXPECT_EQ(walk, s_patterns);

        const Pair start = BothAtOnce("hoza.ini", "hoza.bmp", top);
        EXPECT_EQ(shortLink + c.below + "\\hoza.ini", start.first.result);
        EXPECT_EQ(shortLink + c.below + "\\hoza.bmp", start.second.result);
        EXPECT_EQ(walk, start.patterns);
    }
}

TEST_F(Finder, FansOfLinksCutOffAtTheBottomAreEnteredOncePerPathLengthAtMost)
{
    // fans-cut: each shorter way down to d23 is tried again, and no folder
    // more than once through paths of one length.
    const std::string root = std::string(HOZA_LINK_TREES) + "\\fans-cut";
    UseCountingListings();
    Outcome miss;
    ASSERT_TRUE(kit::RunWithin(60000, [&] { miss = Search("game.exe", root); })) << "the search ran away";
    EXPECT_EQ(0, miss.found);
    ASSERT_LT(24u, s_patterns.size()) << "the link fixture did not run";
    EXPECT_LT(s_patterns.size(), kListingCap) << "the search ran away";
    std::set<std::pair<std::string, size_t> > seen;
    for (const std::string &p : s_patterns)
        EXPECT_TRUE(seen.insert(std::make_pair(FolderOnDisk(p), p.size())).second)
            << p << ": its folder listed again through a path of the same length";
}

// ---- Chains of folders, each holding four or eight links to the next,
// named by 4 (8) letters down to 1 and listed longest first
// (tests/link_trees.sh, chainN and chainN-fit).

// The listings of the way down from top\d00 through the links named `link`
// at each level; the last is the chain's bottom folder.
std::vector<std::string> WayDown(const std::string &top, const std::string &link)
{
    std::string dir = top + "\\d00";
    std::vector<std::string> walk = Patterns({ top, dir });
    while (kit::IsLink(dir + "\\" + link)) {
        dir += "\\" + link;
        walk.push_back(dir + "\\*.*");
    }
    return walk;
}

std::string FolderOf(const std::string &pattern) { return pattern.substr(0, pattern.size() - 4); }

TEST_F(Finder, ChainWhoseBottomNameFitsNoPathIsListedOncePerFolder)
{
    UseCountingListings();
    for (const int links : { 4, 8 }) {
        const std::string top = std::string(HOZA_LINK_TREES) + "\\chain" + std::to_string(links) + "\\top";
        SCOPED_TRACE(top);
        // The first way down, through the longest links: each folder once,
        // as no shorter link saves what the 255-character name lacks.
        const std::vector<std::string> once = WayDown(top, std::string(links, 'a'));
        ASSERT_GT(once.size(), 12u) << "the link fixture did not run";

        Outcome miss;
        s_patterns.clear();
        ASSERT_TRUE(kit::RunWithin(60000, [&] { miss = Search("game.exe", top); })) << "the search ran away";
        EXPECT_EQ(0, miss.found);
        EXPECT_TRUE(miss.untouched);
        EXPECT_EQ(once, s_patterns) << s_patterns.size() << " listings";
        EXPECT_EQ(once, BothAtOnce("hoza.ini", "hoza.bmp", top).patterns);
    }
}

TEST_F(Finder, ChainWhoseBottomNameFitsOnlyShorterPathsIsFoundThroughTheFirstThatFits)
{
    UseCountingListings();
    for (const int links : { 4, 8 }) {
        const std::string top = std::string(HOZA_LINK_TREES) + "\\chain" + std::to_string(links) + "-fit\\top";
        SCOPED_TRACE(top);
        const std::string longest = FolderOf(WayDown(top, std::string(links, 'a')).back());
        const std::string shortest = FolderOf(WayDown(top, std::string(1, static_cast<char>('a' + links - 1))).back());
        ASSERT_GT(longest.size(), shortest.size()) << "the link fixture did not run";
        // x..x fits only through the shortest links; y..y once the last link
        // is one character shorter than the longest.
        const std::string x(MAX_PATH - 2 - shortest.size(), 'x'), y(MAX_PATH - 1 - longest.size(), 'y');
        const struct {
            std::string name, found;
        } cases[] = {
            { x, shortest + "\\" + x },
            { y, longest.substr(0, longest.rfind('\\')) + "\\" + std::string(links - 1, 'b') + "\\" + y },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name.substr(0, 1) + " of " + std::to_string(c.name.size()));
            ASSERT_EQ(static_cast<size_t>(MAX_PATH - 1), c.found.size());
            Outcome o;
            s_patterns.clear();
            ASSERT_TRUE(kit::RunWithin(60000, [&] { o = Search(c.name.c_str(), top); })) << "the search ran away";
            EXPECT_EQ(1, o.found);
            EXPECT_EQ(c.found, o.result);
            EXPECT_LT(s_patterns.size(), kListingCap) << "the search ran away";
        }
    }
}

// ==== Hostile trees: real folders at the finder's limits (deep chains,
// paths of 258 to 261 characters, names of 255, double-byte and unnamable
// folder names, 30,000 files in one folder), each search bounded in time.

using kit::Wide;
std::string Ansi(const std::wstring &wide) { return kit::MultiByte(wide); }

using kit::MakeDirW;
using kit::MakeFileW;

// A chain of folders "d" below `from` until the path has at least `length`
// characters; returns the deepest.
std::wstring Chain(const std::wstring &from, size_t length)
{
    std::wstring p = from;
    while (p.size() < length) {
        p += L"\\d";
        if (!MakeDirW(p))
            return std::wstring();
    }
    return p;
}

// A folder below `parent` whose path has exactly `length` characters.
std::wstring FolderOfLength(const std::wstring &parent, size_t length, wchar_t fill)
{
    if (parent.empty() || parent.size() + 1 >= length)
        return std::wstring();
    std::wstring p = parent + L"\\" + std::wstring(length - parent.size() - 1, fill);
    return MakeDirW(p) ? p : std::wstring();
}

// Each tree is built below root (wide, as the platform names it); its
// builder returns the path the search must give, or "" for none.
typedef std::string (*TreeBuilder)(const std::wstring &root);

std::string DeepChainWithAHitOfExactly259(const std::wstring &root)
{
    // root\d\d...\x..x\game.exe is 259 characters; below that folder the
    // chain goes on far past the limit, listed ("d") before the file.
    const std::wstring dir = FolderOfLength(Chain(root, 240), 250, L'x');
    const std::wstring bottom = Chain(dir, 420);
    if (bottom.empty() || !MakeFileW(dir + L"\\game.exe") || !MakeFileW(bottom + L"\\game.exe"))
        return "<build failed>";
    return Ansi(dir) + "\\game.exe";
}

std::string DeepChainPastTheLimitOnly(const std::wstring &root)
{
    const std::wstring bottom = Chain(root, 420);
    return MakeFileW(bottom + L"\\game.exe") ? "" : "<build failed>";
}

std::string NamesOf255Characters(const std::wstring &root)
{
    // A folder and a file of 255 characters, both listed before game.exe.
    const std::wstring folder = root + L"\\" + std::wstring(255, L'a');
    if (!MakeDirW(folder) || !MakeFileW(folder + L"\\game.exe") || !MakeFileW(root + L"\\" + std::wstring(255, L'b'))
        || !MakeFileW(root + L"\\game.exe"))
        return "<build failed>";
    return Ansi(root) + "\\game.exe";
}

// root\s..s\game.exe of exactly `length` characters, nothing else.
std::string HitOfLength(const std::wstring &root, size_t length)
{
    const std::wstring dir = FolderOfLength(root, length - 9, L's');
    if (dir.empty() || !MakeFileW(dir + L"\\game.exe"))
        return "<build failed>";
    return length <= 259 ? Ansi(dir) + "\\game.exe" : "";
}
std::string HitOf258(const std::wstring &root) { return HitOfLength(root, 258); }
std::string HitOf259(const std::wstring &root) { return HitOfLength(root, 259); }
std::string HitOf260(const std::wstring &root) { return HitOfLength(root, 260); }
std::string HitOf261(const std::wstring &root) { return HitOfLength(root, 261); }

std::string SubFoldersOf258To261(const std::wstring &root)
{
    // Each holds a game.exe but leaves no room for its own listing; the
    // search passes over them to the one after.
    const wchar_t fills[] = { L'a', L'b', L'c', L'e' };
    for (size_t i = 0; i < 4; ++i) {
        const std::wstring dir = FolderOfLength(root, 258 + i, fills[i]);
        if (dir.empty() || !MakeFileW(dir + L"\\game.exe"))
            return "<build failed>";
    }
    if (!MakeDirW(root + L"\\zz") || !MakeFileW(root + L"\\zz\\game.exe"))
        return "<build failed>";
    return Ansi(root) + "\\zz\\game.exe";
}

std::string DoubleByteFolders(const std::wstring &root)
{
    // ア イ ウ end in the bytes of A, C, E; ソ and 表 end in a backslash.
    const std::wstring a = root + L"\\アイウ";
    const std::wstring so = root + L"\\ソフト表";
    const std::wstring data = so + L"\\データ";
    if (!MakeDirW(a) || !MakeFileW(a + L"\\GAME.EXE.txt") || !MakeDirW(so) || !MakeDirW(data)
        || !MakeFileW(data + L"\\Game.exe"))
        return "<build failed>";
    return Ansi(so) + "\\データ\\game.exe";
}

// A folder whose name holds characters that the code page lacks, which
// ANSI lists as '?': found through its short name.
std::string ThroughItsShortName(const std::wstring &root, const std::wstring &name)
{
    const std::wstring dir = root + L"\\" + name;
    if (!MakeDirW(dir) || !MakeFileW(dir + L"\\game.exe"))
        return "<build failed>";
    const std::wstring shortName = ShortNameOf(dir);
    return shortName.empty() ? "<no short name>" : Ansi(root) + "\\" + Ansi(shortName) + "\\game.exe";
}
std::string HangulFolder(const std::wstring &root) { return ThroughItsShortName(root, L"한국어"); }
std::string EmojiFolder(const std::wstring &root) { return ThroughItsShortName(root, L"ゲーム\U0001F3AE"); }

struct TreeCase {
    const char *name;
    TreeBuilder build;
};

const DWORD kTreeBoundMs = 30000;

// Searches below root as the launcher does, the start directory in the
// result buffer, and checks the outcome.
void ExpectSearch(const std::string &root, const std::string &want)
{
    ASSERT_LT(root.size(), static_cast<size_t>(MAX_PATH));
    Outcome o = Outcome();
    o.found = -1;
    ASSERT_TRUE(kit::RunWithin(kTreeBoundMs, [&] { o = SearchShared("game.exe", root); }))
        << "the search did not end within " << kTreeBoundMs / 1000 << " s";

    EXPECT_TRUE(o.guardIntact) << "written past 260 characters";
    EXPECT_EQ(want.empty() ? 0 : 1, o.found);
    if (o.found == 1) {
        EXPECT_EQ(want, o.result);
        EXPECT_TRUE(kit::FileExists(o.result)) << "the path found names no file";
    } else {
        EXPECT_TRUE(o.untouched) << "a miss changed the buffer";
    }
}

void PrintTo(const TreeCase &c, std::ostream *os) { *os << c.name; }

class Tree : public ::testing::TestWithParam<TreeCase> {
protected:
    kit::TempDir m_dir;
};

TEST_P(Tree, SearchEndsWithinBoundsAndWritesNothingPastTheBuffer)
{
    ASSERT_LT(m_dir.path().size(), 200u);
    const std::string want = GetParam().build(Wide(m_dir.path()));
    ASSERT_NE('<', want[0]) << want;
    ExpectSearch(m_dir.path(), want);
}

TEST(Siblings, ThirtyThousandOfThemAreWalkedThrough)
{
    // Made on the Unix side: Wine looks through the whole folder for each
    // new name, so making 30,000 here would take minutes.
    const std::string root = HOZA_SIBLINGS_TREE;
    ASSERT_TRUE(kit::FileExists(root + "\\s29999.txt")) << "the tree fixture did not run";
    ExpectSearch(root, root + "\\zz\\game.exe");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Tree,
    ::testing::Values(TreeCase{ "DeepChainWithAHitOfExactly259", DeepChainWithAHitOfExactly259 },
                      TreeCase{ "DeepChainPastTheLimitOnly", DeepChainPastTheLimitOnly },
                      TreeCase{ "NamesOf255Characters", NamesOf255Characters },
                      TreeCase{ "HitOf258", HitOf258 }, TreeCase{ "HitOf259", HitOf259 },
                      TreeCase{ "HitOf260", HitOf260 }, TreeCase{ "HitOf261", HitOf261 },
                      TreeCase{ "SubFoldersOf258To261", SubFoldersOf258To261 },
                      TreeCase{ "DoubleByteFolders", DoubleByteFolders },
                      TreeCase{ "HangulFolder", HangulFolder }, TreeCase{ "EmojiFolder", EmojiFolder }),
    [](const ::testing::TestParamInfo<TreeCase> &i) { return std::string(i.param.name); });

} // namespace
