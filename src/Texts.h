// Every text that the launcher shows, in one place, as a string table would
// hold them: UTF-16, for the wide calls, so that they read right whatever
// the system's code page.
#ifndef HOZA_TEXTS_H
#define HOZA_TEXTS_H

// The window.
const wchar_t TEXT_DEFAULT_TITLE[] = L"Hoza - 起動メニュー";
// The tab items, left to right.
const wchar_t TEXT_TAB_GENERAL[] = L"全般";
const wchar_t TEXT_TAB_GAMEPAD[] = L"ゲームパッド";
const wchar_t TEXT_TAB_KEYBOARD[] = L"キーボード";
// The buttons; the underlined letter is the one after "&".
const wchar_t TEXT_START[] = L"ゲーム開始(&S)";
const wchar_t TEXT_CLOSE[] = L"閉じる(&C)";
const wchar_t TEXT_APPLY[] = L"適用(&A)";
const wchar_t TEXT_RESET[] = L"リセット(&R)";
// The General page's check boxes, by setting index.
const wchar_t TEXT_VSYNC[] = L"画面描画のちらつきを抑える";
const wchar_t TEXT_MUSIC[] = L"BGM および ME を演奏する";
const wchar_t TEXT_SOUND[] = L"BGS および SE を演奏する";
const wchar_t TEXT_FULLSCREEN[] = L"フルスクリーンで起動";
// A Gamepad label, and every list's own text, with its number.
const wchar_t TEXT_BUTTON_FORMAT[] = L"Button %d:";
// Every list's items by position: none, then the player's buttons.
const wchar_t *const TEXT_PAD_NAMES[] = { L"-", L"A", L"B", L"C", L"X", L"Y", L"Z", L"L", L"R" };
// The Keyboard page's labels, by key.
const wchar_t *const TEXT_KEY_NAMES[] = {
    L"Space:", L"Enter:", L"Esc:", L"Num 0:", L"Shift:", L"Z:", L"X:", L"C:", L"V:", L"B:", L"A:", L"S:", L"D:",
    L"Q:", L"W:"
};

// The questions before closing and before starting the game.
const wchar_t TEXT_CLOSE_QUESTION[] = L"コンフィグ内容を保存しますか？";
const wchar_t TEXT_CLOSE_QUESTION_TITLE[] = L"閉じる - 確認";
const wchar_t TEXT_START_QUESTION[] = L"コンフィグ内容を保存してから実行しますか？";
const wchar_t TEXT_START_QUESTION_TITLE[] = L"ゲーム開始 - 確認";

// Failures.
const wchar_t TEXT_ERROR_TITLE[] = L"ERROR";
const wchar_t TEXT_BUILD_FAILED[] = L"ウィンドウの構築に失敗しました。";
const wchar_t TEXT_GAME_NOT_FOUND[] = L"Game.exeが見つかりません。";
const wchar_t TEXT_GAME_NOT_STARTED[] = L"Game.exeが起動できません。";
const wchar_t TEXT_SAVE_FAILED[] = L"コンフィグ内容を保存できませんでした。";
// After TEXT_GAME_NOT_FOUND and a line break, when the current folder's
// name cannot be used even in its short form.
const wchar_t TEXT_FOLDER_NAME_UNUSABLE[] =
    L"フォルダー名にこのシステムでは扱えない文字があるため探せません。半角英数字だけの名前に変えてください。";

#endif
