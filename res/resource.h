#ifndef HOZA_RESOURCE_H
#define HOZA_RESOURCE_H

#define IDI_MAIN            107
#define IDI_MAIN_SMALL      108
#define IDD_PAGE_GENERAL    130
#define IDD_PAGE_GAMEPAD    131
#define IDD_PAGE_KEYBOARD   132
#define IDB_PICTURE         133

/* The pages' places in the tab control (x, y, width, height) and their
   font, in dialog units and points, for the templates and for the code
   that places the pages at another DPI. */
#define PAGE_GENERAL_UNITS  4, 20, 256, 119
#define PAGE_GAMEPAD_UNITS  4, 20, 253, 156
#define PAGE_KEYBOARD_UNITS 4, 20, 256, 157
#define PAGE_FONT_POINTS    8

/* Asked for, and absent on purpose. The window class asks for icon 129 and gets none, so it has no large icon
   and its title bar shows IDI_MAIN_SMALL; the message loop asks for
   accelerator table 129 and gets none, so it translates no key. */
#define IDI_CLASS_ICON      129
#define IDR_ACCELERATORS    129

/* Controls: the tab control and the buttons of the main window and pages. */
#define IDC_TAB             16
#define IDC_START           0x1000
#define IDC_CLOSE           0x1001
#define IDC_APPLY           0x1002
#define IDC_RESET_PAD       0x1003
#define IDC_RESET_KEY       0x1004

/* The General page's check boxes take their ids, 0x201 on, from their
   rows in src/Switches.h. */

/* Assignment list k and its label are these plus k. */
#define IDC_ASSIGN_COMBO    1024
#define IDC_ASSIGN_LABEL    2048

#endif
