// Depth-first search for a file anywhere below a directory.
#ifndef HOZA_LAUNCH_FINDFILE_H
#define HOZA_LAUNCH_FINDFILE_H

#include <windows.h>

// wanted: lower-case file name. directory: where to start. result: 260
// characters, may be the directory's own buffer. Returns 1 with
// "directory\wanted" in result, or 0 with result untouched.
// A folder that links lead to is entered through links at most once per
// search, so no arrangement of links makes the walk run away.
int FindFileRecursive(const char *wanted, const char *directory, char *result);

// Searches below the current directory, into path. A current directory
// that does not fit the buffer is never searched (0): a cut path would
// search some other folder.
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
