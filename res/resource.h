#ifndef HOZA_RESOURCE_H
#define HOZA_RESOURCE_H

#define IDI_MAIN            107
#define IDI_MAIN_SMALL      108
#define IDD_PAGE_GENERAL    130
#define IDD_PAGE_GAMEPAD    131
#define IDD_PAGE_KEYBOARD   132
#define IDB_PICTURE         133

/* Asked for by the shell but deliberately absent from the resources. */
#define IDI_CLASS_ICON      129
#define IDR_ACCELERATORS    129

#endif
