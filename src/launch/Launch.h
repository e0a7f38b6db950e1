// The Start game command.
#ifndef HOZA_LAUNCH_LAUNCH_H
#define HOZA_LAUNCH_LAUNCH_H

void OnStartGame();
void LaunchGame();

#endif
