// The game's start: the first game.exe below the current directory, started
// as a new process; a quit follows once it runs, a box when it cannot.
#ifndef HOZA_LAUNCH_GAMELAUNCH_H
#define HOZA_LAUNCH_GAMELAUNCH_H

class CHozaDialog;

void LaunchGame(const CHozaDialog *dlg);

#endif
