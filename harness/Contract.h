// What the launcher promises, as the tests and the tools expect it: its
// fixed texts (wide, as a window gives them back), control and resource ids,
// geometry, value names and defaults. Written from the launcher's documented
// behaviour, never taken from its own headers, so that a wrong value in the
// product cannot agree with itself. Header only: the programs without the
// harness's library use it too.
#ifndef HOZA_HARNESS_CONTRACT_H
#define HOZA_HARNESS_CONTRACT_H

#include <string>

namespace contract {

// ---- The window and its picture.

const char kMainClass[] = "HozaDialog";
const wchar_t kDefaultTitle[] = L"Hoza - 起動メニュー";
enum { kMainWidth = 628, kMainHeight = 368, kPictureX = 400, kPictureWidth = 224, kPictureHeight = 300 };

// ---- Resources.

enum {
    kIconMain = 107, kIconSmall = 108, kPageGeneral = 130, kPageGamepad = 131, kPageKeyboard = 132,
    kBuiltInPicture = 133
};

// ---- Controls.

enum {
    kIdTab = 16,
    kIdStart = 0x1000, kIdClose = 0x1001, kIdApply = 0x1002, kIdResetPad = 0x1003, kIdResetKey = 0x1004,
    kIdFirstCheck = 0x201, // by setting index: Vsync, Music, Sound, FullScreen
    kIdFirstList = 1024,   // list k is kIdFirstList + k
    kIdFirstLabel = 2048   // label k is kIdFirstLabel + k
};
enum { kSwitchCount = 4, kAssignCount = 25, kPadCount = 10, kKeyCount = 15, kItemCount = 9, kButtonCount = 5 };
// The tab control, the buttons, check boxes, lists and labels.
enum { kControlCount = 1 + kButtonCount + kSwitchCount + 2 * kAssignCount };

// The tab items, left to right.
const wchar_t *const kTabTexts[3] = { L"全般", L"ゲームパッド", L"キーボード" };
// By button index: Start game, Close, Apply, Gamepad Reset, Keyboard Reset.
const wchar_t *const kButtonTexts[kButtonCount] = {
    L"ゲーム開始(&S)", L"閉じる(&C)", L"適用(&A)", L"リセット(&R)", L"リセット(&R)"
};
// The General page's check boxes, by setting index.
const wchar_t *const kCheckTexts[kSwitchCount] = {
    L"画面描画のちらつきを抑える", L"BGM および ME を演奏する", L"BGS および SE を演奏する", L"フルスクリーンで起動"
};
// Every list's items by position, and the value each stores.
const wchar_t *const kItems[kItemCount] = { L"-", L"A", L"B", L"C", L"X", L"Y", L"Z", L"L", L"R" };
const unsigned char kItemValues[kItemCount] = { 0, 11, 12, 13, 14, 15, 16, 17, 18 };
// The Keyboard page's labels, for k = 10 to 24; a Gamepad label and every
// list's own text is "Button %d:" with k + 1.
const wchar_t *const kKeyLabels[kKeyCount] = {
    L"Space:", L"Enter:", L"Esc:", L"Num 0:", L"Shift:", L"Z:", L"X:", L"C:", L"V:", L"B:", L"A:", L"S:", L"D:",
    L"Q:", L"W:"
};
// List k's own text, which it does not show, and its label's.
inline std::wstring ListText(int k) { return L"Button " + std::to_wstring(k + 1) + L":"; }
inline std::wstring LabelText(int k) { return k < kPadCount ? ListText(k) : kKeyLabels[k - kPadCount]; }

// ---- Message boxes.

const wchar_t kErrorTitle[] = L"ERROR";
const wchar_t kCloseTitle[] = L"閉じる - 確認";
const wchar_t kCloseText[] = L"コンフィグ内容を保存しますか？";
const wchar_t kStartTitle[] = L"ゲーム開始 - 確認";
const wchar_t kStartText[] = L"コンフィグ内容を保存してから実行しますか？";
const wchar_t kNotFoundText[] = L"Game.exeが見つかりません。";
const wchar_t kCannotStartText[] = L"Game.exeが起動できません。";
// Said after kNotFoundText, on a line of its own, where the current
// folder's name cannot be used even in its short form: nothing was searched.
const wchar_t kFolderNameUnusableSentence[] =
    L"フォルダー名にこのシステムでは扱えない文字があるため探せません。半角英数字だけの名前に変えてください。";
const std::wstring kFolderNameUnusableText = std::wstring(kNotFoundText) + L"\n" + kFolderNameUnusableSentence;
const wchar_t kBuildFailText[] = L"ウィンドウの構築に失敗しました。";
const wchar_t kSaveFailedText[] = L"コンフィグ内容を保存できませんでした。";

// ---- Every text of a language, as hoza.ini chooses it: [Application]
// Language "en" (any letter case) the English set, "auto" the Japanese one
// where the user's language is Japanese and the English one elsewhere, and
// no key, "ja" or any other value the Japanese one; [Texts] replaces single
// texts of the set chosen, each kept to its first kTextMax characters.

enum { kTextMax = 511 };

struct TextSet {
    std::wstring title; // the default title
    std::wstring tabs[3];
    std::wstring buttons[kButtonCount];
    std::wstring checks[kSwitchCount];
    std::wstring buttonFormat; // a Gamepad label and every list's own text, with one %d for its number
    std::wstring closeText, closeTitle, startText, startTitle;
    std::wstring errorTitle, buildFailText, notFoundText, cannotStartText, saveFailedText;
    std::wstring folderNameUnusableText; // said after notFoundText, on a line of its own
};

inline TextSet Japanese()
{
    TextSet t = { kDefaultTitle,
                  { kTabTexts[0], kTabTexts[1], kTabTexts[2] },
                  { kButtonTexts[0], kButtonTexts[1], kButtonTexts[2], kButtonTexts[3], kButtonTexts[4] },
                  {},
                  L"Button %d:",
                  kCloseText, kCloseTitle, kStartText, kStartTitle,
                  kErrorTitle, kBuildFailText, kNotFoundText, kCannotStartText, kSaveFailedText,
                  kFolderNameUnusableSentence };
    for (int i = 0; i < kSwitchCount; ++i)
        t.checks[i] = kCheckTexts[i];
    return t;
}

inline TextSet English()
{
    return { L"Hoza - Start Menu",
             { L"General", L"Gamepad", L"Keyboard" },
             { L"&Start game", L"&Close", L"&Apply", L"&Reset", L"&Reset" },
             { L"Reduce screen flicker", L"Play BGM and ME", L"Play BGS and SE", L"Start in full screen" },
             L"Button %d:",
             L"Save the changed settings?", L"Close - Confirm",
             L"Save the changed settings before starting the game?", L"Start game - Confirm",
             L"ERROR", L"The window could not be built.", L"Game.exe was not found.", L"Game.exe could not be started.",
             L"The settings could not be saved.",
             L"The folder's name has characters this system cannot use here. Rename the folder using only letters "
             L"and digits." };
}

// A format's one %d given the number.
inline std::wstring WithNumber(const std::wstring &format, int n)
{
    const size_t at = format.find(L"%d");
    return format.substr(0, at) + std::to_wstring(n) + format.substr(at + 2);
}
// List k's own text and its label's, in a set.
inline std::wstring ListText(const TextSet &t, int k) { return WithNumber(t.buttonFormat, k + 1); }
inline std::wstring LabelText(const TextSet &t, int k) { return k < kPadCount ? ListText(t, k) : kKeyLabels[k - kPadCount]; }

// ---- The RGSS2 player's settings, below HKEY_CURRENT_USER.

const char kSettingsKey[] = "SoftWare\\Enterbrain\\RGSS2";
const char kButtonAssign[] = "ButtonAssign";
// In the order they are read and written; the switches are by setting index.
const char *const kValueNames[1 + kSwitchCount] = {
    kButtonAssign, "WaitForVsync", "PlayMusic", "PlaySound", "LaunchInFullScreen"
};
const char *const *const kSwitchNames = kValueNames + 1;
const unsigned long kSwitchDefaults[kSwitchCount] = { 0, 1, 1, 0 };
// "ButtonAssign" at first start, and what the two Resets restore: the
// Gamepad's bytes 0 to 9, the Keyboard's 10 to 24.
const unsigned char kDefaultAssign[kAssignCount] = {
    11, 12, 13, 14, 15, 16, 17, 18, 0, 0,
    13, 13, 12, 12, 11, 11, 12, 13, 0, 0, 14, 15, 16, 17, 18
};

// The list position a stored byte shows: that of the item that stores it,
// 0 for 10 too, and -1 (no selection) for any other byte.
inline int ShownPosition(unsigned char value)
{
    for (int p = 0; p < kItemCount; ++p) {
        if (kItemValues[p] == value)
            return p;
    }
    return value == 10 ? 0 : -1;
}

} // namespace contract

#endif
