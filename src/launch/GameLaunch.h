// The Start game command: the save question, then the game's start.
#ifndef HOZA_LAUNCH_GAMELAUNCH_H
#define HOZA_LAUNCH_GAMELAUNCH_H

void OnStartGame();
void LaunchGame();

#endif
