/*
 * The program's entry: RunLauncher does all the work, and its result becomes the exit code.
 */
#include "Shell.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    return RunLauncher(hInstance, nCmdShow);
}
