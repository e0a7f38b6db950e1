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
// A folder that links lead to is listed through links once per search, and
// again only through a path shorter by at least as many characters as
// something cut off below it lacked, so fewer than 256 times: in cut-link
// (tests/link_trees.sh), outside is listed through the 253-character link,
// where game.exe would need 262 characters, 3 too many, so a 251-character
// link to it would be passed over, while top\short enters it again.
unsigned FindFilesRecursive(const char *const *wanted, char *const *results, int count, const char *directory);

// The one-name search: 1 with the path in result, or 0.
int FindFileRecursive(const char *wanted, const char *directory, char *result);

// The same, below the current directory. A current directory that does
// not fit the buffer is never searched: a cut path would search some other
// folder.
unsigned FindAllBelowCurrentDirectory(const char *const *wanted, char (*paths)[MAX_PATH], int count);
int FindBelowCurrentDirectory(const char *wanted, char (&path)[MAX_PATH]);

// The directory listing the finder reads. Tests swap it to serve a listing
// in an order the file system would not give; the product never does.
struct FindFileApi {
    HANDLE(WINAPI *findFirst)(LPCSTR, LPWIN32_FIND_DATAA);
    BOOL(WINAPI *findNext)(HANDLE, LPWIN32_FIND_DATAA);
    BOOL(WINAPI *findClose)(HANDLE);
};
extern FindFileApi g_FindFileApi;

#endif
