// Every text that the launcher shows, in one place: one row a text, with
// its key in hoza.ini's [Texts], its Japanese and its English. On screen
// they are UTF-16, for the wide calls, so that they read right whatever the
// system's code page. The English is ASCII, kept as bytes and widened when
// it is chosen. The state object holds the set chosen at start-up
// (m_szTexts, read through Text()).
#ifndef HOZA_TEXTS_H
#define HOZA_TEXTS_H

// X(id, key, Japanese, English)
#define HOZA_TEXTS(X)                                                                                              \
    /* The window. */                                                                                              \
    X(TEXT_DEFAULT_TITLE, "DefaultTitle", L"Hoza - 起動メニュー", "Hoza - Start Menu")                              \
    /* The tab items, left to right. */                                                                            \
    X(TEXT_TAB_GENERAL, "General", L"全般", "General")                                                             \
    X(TEXT_TAB_GAMEPAD, "Gamepad", L"ゲームパッド", "Gamepad")                                                      \
    X(TEXT_TAB_KEYBOARD, "Keyboard", L"キーボード", "Keyboard")                                                     \
    /* The buttons; the underlined letter is the one after "&". */                                                 \
    X(TEXT_START, "Start", L"ゲーム開始(&S)", "&Start game")                                                        \
    X(TEXT_CLOSE, "Close", L"閉じる(&C)", "&Close")                                                                 \
    X(TEXT_APPLY, "Apply", L"適用(&A)", "&Apply")                                                                   \
    X(TEXT_RESET, "Reset", L"リセット(&R)", "&Reset")                                                               \
    /* The General page's check boxes, in the order of their rows in Switches.h. */                               \
    X(TEXT_VSYNC, "WaitForVsync", L"画面描画のちらつきを抑える", "Reduce screen flicker")                           \
    X(TEXT_MUSIC, "PlayMusic", L"BGM および ME を演奏する", "Play BGM and ME")                                      \
    X(TEXT_SOUND, "PlaySound", L"BGS および SE を演奏する", "Play BGS and SE")                                      \
    X(TEXT_FULLSCREEN, "LaunchInFullScreen", L"フルスクリーンで起動", "Start in full screen")                       \
    /* A Gamepad label, and every list's own text, with its number. */                                            \
    X(TEXT_BUTTON_FORMAT, "Button", L"Button %d:", "Button %d:")                                                   \
    /* The questions before closing and before starting the game. */                                              \
    X(TEXT_CLOSE_QUESTION, "CloseQuestion", L"コンフィグ内容を保存しますか？", "Save the changed settings?")        \
    X(TEXT_CLOSE_QUESTION_TITLE, "CloseQuestionTitle", L"閉じる - 確認", "Close - Confirm")                         \
    X(TEXT_START_QUESTION, "StartQuestion", L"コンフィグ内容を保存してから実行しますか？",                          \
      "Save the changed settings before starting the game?")                                                      \
    X(TEXT_START_QUESTION_TITLE, "StartQuestionTitle", L"ゲーム開始 - 確認", "Start game - Confirm")                \
    /* Failures. */                                                                                                \
    X(TEXT_ERROR_TITLE, "ErrorTitle", L"ERROR", "ERROR")                                                           \
    X(TEXT_BUILD_FAILED, "BuildFailed", L"ウィンドウの構築に失敗しました。", "The window could not be built.")      \
    X(TEXT_GAME_NOT_FOUND, "GameNotFound", L"Game.exeが見つかりません。", "Game.exe was not found.")                \
    X(TEXT_GAME_NOT_STARTED, "GameNotStarted", L"Game.exeが起動できません。", "Game.exe could not be started.")     \
    X(TEXT_SAVE_FAILED, "SaveFailed", L"コンフィグ内容を保存できませんでした。", "The settings could not be saved.") \
    /* Said after TEXT_GAME_NOT_FOUND, on a line of its own. */                                                   \
    X(TEXT_FOLDER_NAME_UNUSABLE, "FolderNameUnusable",                                                             \
      L"フォルダー名にこのシステムでは扱えない文字があるため探せません。半角英数字だけの名前に変えてください。",    \
      "The folder's name has characters this system cannot use here. Rename the folder using only letters and "  \
      "digits.")

#define HOZA_TEXT_ID(id, key, japanese, english) id,
enum TextId { HOZA_TEXTS(HOZA_TEXT_ID) TEXT_COUNT };
#undef HOZA_TEXT_ID

// A text of the chosen set, or of [Texts], is kept to this many characters
// less one; a control shows of it what fits.
enum { TEXT_CHARS = 512 };

// Every list's items by position: none, then the player's buttons. The
// Keyboard page's labels are in Lists.h, with their lists.
const wchar_t *const TEXT_PAD_NAMES[] = { L"-", L"A", L"B", L"C", L"X", L"Y", L"Z", L"L", L"R" };

#endif
