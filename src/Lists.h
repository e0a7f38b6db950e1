// The assignment lists, one row each by the byte of the player's
// ButtonAssign that it edits: the Gamepad page's, then the Keyboard page's,
// each with the byte it holds at first start (0 none, 11 to 18 A to R),
// and a key's with its label. List k has the id IDC_ASSIGN_COMBO + k and
// its label IDC_ASSIGN_LABEL + k; a gamepad button's label is "Button n:"
// (TEXT_BUTTON_FORMAT). The pages, their Resets and the settings store are
// all made from these rows.
#ifndef HOZA_LISTS_H
#define HOZA_LISTS_H

// X(default)
#define HOZA_PAD_LISTS(X) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(0) X(0)

// X(label, default)
#define HOZA_KEY_LISTS(X)                                                                                          \
    X(L"Space:", 13) X(L"Enter:", 13) X(L"Esc:", 12) X(L"Num 0:", 12) X(L"Shift:", 11) X(L"Z:", 11)              \
    X(L"X:", 12) X(L"C:", 13) X(L"V:", 0) X(L"B:", 0) X(L"A:", 14) X(L"S:", 15) X(L"D:", 16) X(L"Q:", 17)       \
    X(L"W:", 18)

#define HOZA_PAD_ONE(value) +1
#define HOZA_KEY_ONE(label, value) +1
enum { PAD_ASSIGN_COUNT = 0 HOZA_PAD_LISTS(HOZA_PAD_ONE), KEY_ASSIGN_COUNT = 0 HOZA_KEY_LISTS(HOZA_KEY_ONE) };
#undef HOZA_PAD_ONE
#undef HOZA_KEY_ONE

// The Keyboard page's labels, by key.
#define HOZA_KEY_LABEL(label, value) label,
const wchar_t *const KEY_LABELS[KEY_ASSIGN_COUNT] = { HOZA_KEY_LISTS(HOZA_KEY_LABEL) };
#undef HOZA_KEY_LABEL

#endif
