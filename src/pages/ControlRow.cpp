#include "ControlRow.h"

#include "../shell/Shell.h"

void CreateRow(HWND &field, const ControlRow &row, HWND hParent, HINSTANCE hInstance, DWORD exStyle)
{
    HWND hWnd = CreateWindowExA(exStyle, row.cls, row.text, row.style, ScaleToDpi(row.x), ScaleToDpi(row.y),
                                ScaleToDpi(row.width), ScaleToDpi(row.height),
                                hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), hInstance, 0);
    if (hWnd)
        field = hWnd;
}
