// Every text that the launcher shows, in one place, as a string table would
// hold them. The build turns them into code page 932 bytes, which the ANSI
// calls take under a Japanese locale.
#ifndef HOZA_TEXTS_H
#define HOZA_TEXTS_H

// The window.
const char TEXT_DEFAULT_TITLE[] = "Hoza - 起動メニュー";
// The tab items, left to right.
const char TEXT_TAB_GENERAL[] = "全般";
const char TEXT_TAB_GAMEPAD[] = "ゲームパッド";
const char TEXT_TAB_KEYBOARD[] = "キーボード";
// The buttons; the underlined letter is the one after "&".
const char TEXT_START[] = "ゲーム開始(&S)";
const char TEXT_CLOSE[] = "閉じる(&C)";
const char TEXT_APPLY[] = "適用(&A)";
const char TEXT_RESET[] = "リセット(&R)";
// The General page's check boxes, by setting index.
const char TEXT_VSYNC[] = "画面描画のちらつきを抑える";
const char TEXT_MUSIC[] = "BGM および ME を演奏する";
const char TEXT_SOUND[] = "BGS および SE を演奏する";
const char TEXT_FULLSCREEN[] = "フルスクリーンで起動";
// A Gamepad label, and every list's own text, with its number.
const char TEXT_BUTTON_FORMAT[] = "Button %d:";
// Every list's items by position: none, then the player's buttons.
const char *const TEXT_PAD_NAMES[] = { "-", "A", "B", "C", "X", "Y", "Z", "L", "R" };
// The Keyboard page's labels, by key.
const char *const TEXT_KEY_NAMES[] = {
    "Space:", "Enter:", "Esc:", "Num 0:", "Shift:", "Z:", "X:", "C:", "V:", "B:", "A:", "S:", "D:", "Q:", "W:"
};

// The questions before closing and before starting the game.
const char TEXT_CLOSE_QUESTION[] = "コンフィグ内容を保存しますか？";
const char TEXT_CLOSE_QUESTION_TITLE[] = "閉じる - 確認";
const char TEXT_START_QUESTION[] = "コンフィグ内容を保存してから実行しますか？";
const char TEXT_START_QUESTION_TITLE[] = "ゲーム開始 - 確認";

// Failures.
const char TEXT_ERROR_TITLE[] = "ERROR";
const char TEXT_BUILD_FAILED[] = "ウィンドウの構築に失敗しました。";
const char TEXT_GAME_NOT_FOUND[] = "Game.exeが見つかりません。";
const char TEXT_GAME_NOT_STARTED[] = "Game.exeが起動できません。";

#endif
