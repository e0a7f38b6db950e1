// Depth-first search for a file anywhere below a directory.
#ifndef HOZA_LAUNCH_FINDFILE_H
#define HOZA_LAUNCH_FINDFILE_H

#include <windows.h>

enum { FIND_MAX_NAMES = 8 };

// Looks for up to FIND_MAX_NAMES lower-case file names in one walk below
// directory, which ends once all are found. results[i] (260 characters)
// gets "folder\wanted[i]" for the first match of wanted[i], the same one
// that a search for that name alone finds, and is untouched without one.
// Returns the names found, bit i for wanted[i]. Only a one-name search may
// use the directory's own buffer for its result.
// An entry whose name the code page does not hold exactly, character for
// character, goes by its short name, or is passed over without one: the
// ANSI calls could open neither its '?' nor its best fit (hoza.bmp for
// hozà.bmp).
// A folder that links lead to is listed through links once per search, and
// again only through a path shorter by at least as many characters as
// something cut off below it lacked, so fewer than 256 times: in cut-link
// (tests/link_trees.sh), outside is listed through the 253-character link,
// where game.exe would need 262 characters, 3 too many, so a 251-character
// link to it would be passed over, while top\short enters it again.
unsigned FindFilesRecursive(const char *const *wanted, char *const *results, int count, const char *directory);

// The one-name search: 1 with the path in result, or 0.
int FindFileRecursive(const char *wanted, const char *directory, char *result);

// The current directory as the ANSI calls can use it: as it is where the
// code page holds every character of it as itself, else its short form.
// A name given by '?' or by a best fit (Cafe for Café) would lead the
// search and the game into no folder or into another.
enum CurrentDirectoryForm {
    CURRENT_DIR_NONE,     // unreadable, or too long for the buffer
    CURRENT_DIR_AS_IS,
    CURRENT_DIR_SHORT,
    CURRENT_DIR_UNUSABLE  // no short form holds it either (short names off)
};
CurrentDirectoryForm GetAnsiCurrentDirectory(char (&dir)[MAX_PATH]);

// The same search below the current directory in that form. A current
// directory without one is never searched: a cut or changed path would
// search some other folder.
unsigned FindAllBelowCurrentDirectory(const char *const *wanted, char (*paths)[MAX_PATH], int count);

// What the finder reads of the platform: the listing, in the wide form so
// that a name the code page holds only approximately is told from the
// name itself, and the short form of a path. Tests swap it to serve a
// listing in an order the file system would not give, or names without
// short forms; the product never does.
struct FindFileApi {
    HANDLE(WINAPI *findFirst)(LPCWSTR, LPWIN32_FIND_DATAW);
    BOOL(WINAPI *findNext)(HANDLE, LPWIN32_FIND_DATAW);
    BOOL(WINAPI *findClose)(HANDLE);
    DWORD(WINAPI *shortPathName)(LPCWSTR, LPWSTR, DWORD);
};
extern FindFileApi g_FindFileApi;

#endif
