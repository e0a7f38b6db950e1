// Japanese text as a window really draws it. A font without kanji, linked
// to none that has them, draws every kanji as the same missing-glyph box.
#ifndef HOZA_HARNESS_GLYPHS_H
#define HOZA_HARNESS_GLYPHS_H

#include <windows.h>

namespace kit {

// Whether hWnd draws two different kanji alike, each as its label in turn:
// the caption of a window with one, the first item of a tab control, else
// its text. The label is put back afterwards.
bool DrawsKanjiAlike(HWND hWnd);

} // namespace kit

#endif
