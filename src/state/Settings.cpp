/*
 * Keeps the launcher's settings under HKEY_CURRENT_USER in the RGSS2 key: the button assignment as
 * ASSIGN_COUNT bytes of REG_BINARY, then each SWITCHES entry as a REG_DWORD by its setting index.
 * LoadSettings opens or creates the key, fills the state object's m_ButtonAssign and m_Settings,
 * and writes back the default of each value it cannot read. SaveSettings writes the same values in
 * the same order. Both return 0 at the first failed open or write, with the key closed, and clear
 * m_bModified only when every step succeeded.
 */
#include "Settings.h"

#include "HozaDialog.h"
#include "../Switches.h"

#include <cstring>

RegSetValueFn g_pfnRegSetValue = RegSetValueExA;

static const char s_szSettingsKey[] = "SoftWare\\Enterbrain\\RGSS2";

// The values in the order they are read and written: the assignment, its
// default g_DefaultButtonAssign; then the switches by setting index.
static const char s_szButtonAssign[] = "ButtonAssign";

enum { READ_BUFFER_SIZE = 300 };

static HKEY OpenSettingsKey()
{
    HKEY hKey = 0;
    char szClass[] = "";
    // Opens the key if it exists and creates it otherwise, so a first run still loads, with every
    // value at its default.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, s_szSettingsKey, 0, szClass,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, 0, &hKey, 0) != ERROR_SUCCESS)
        return 0;
    return hKey;
}

// The buffer starts zeroed, so a value shorter than what the caller takes
// reads as zeros beyond its end rather than as stale memory.
static bool ReadValue(HKEY hKey, const char *name, BYTE (&buffer)[READ_BUFFER_SIZE])
{
    std::memset(buffer, 0, sizeof buffer);
    DWORD size = sizeof buffer;
    // A value over 300 bytes fails here with ERROR_MORE_DATA, so it counts as missing and is
    // replaced by its default.
    return RegQueryValueExA(hKey, name, 0, 0, buffer, &size) == ERROR_SUCCESS;
}

static bool WriteValue(HKEY hKey, const char *name, DWORD type, const void *data, DWORD size)
{
    return g_pfnRegSetValue(hKey, name, 0, type, static_cast<const BYTE *>(data), size) == ERROR_SUCCESS;
}

static int LoadDwordSetting(CHozaDialog *dlg, HKEY hKey, const char *name, int index, DWORD defaultValue)
{
    BYTE buffer[READ_BUFFER_SIZE];
    if (ReadValue(hKey, name, buffer)) {
        // The player keeps each switch in the low byte only.
        dlg->m_Settings[index] = buffer[0];
        return 1;
    }
    // The default is kept in memory even when writing it fails; the 0 return then stops
    // LoadSettings.
    dlg->m_Settings[index] = defaultValue;
    return WriteValue(hKey, name, REG_DWORD, &defaultValue, sizeof defaultValue) ? 1 : 0;
}

static int SaveDwordSetting(const CHozaDialog *dlg, HKEY hKey, const char *name, int index)
{
    DWORD value = dlg->m_Settings[index];
    return WriteValue(hKey, name, REG_DWORD, &value, sizeof value) ? 1 : 0;
}

int LoadSettings(CHozaDialog *dlg)
{
    HKEY hKey = OpenSettingsKey();
    if (!hKey)
        return 0;

    BYTE buffer[READ_BUFFER_SIZE];
    if (ReadValue(hKey, s_szButtonAssign, buffer)) {
        // Only the first ASSIGN_COUNT bytes are taken, so a longer stored value is cut.
        std::memcpy(dlg->m_ButtonAssign, buffer, ASSIGN_COUNT);
    } else {
        std::memcpy(dlg->m_ButtonAssign, g_DefaultButtonAssign, ASSIGN_COUNT);
        if (!WriteValue(hKey, s_szButtonAssign, REG_BINARY, g_DefaultButtonAssign, ASSIGN_COUNT)) {
            RegCloseKey(hKey);
            return 0;
        }
    }

    for (int i = 0; i < SETTING_COUNT; ++i) {
        if (!LoadDwordSetting(dlg, hKey, SWITCHES[i].name, i, SWITCHES[i].defaultValue)) {
            RegCloseKey(hKey);
            return 0;
        }
    }

    RegCloseKey(hKey);
    dlg->m_bModified = FALSE;
    return 1;
}

int SaveSettings(CHozaDialog *dlg)
{
    HKEY hKey = OpenSettingsKey();
    if (!hKey)
        return 0;

    int ok = WriteValue(hKey, s_szButtonAssign, REG_BINARY, dlg->m_ButtonAssign, ASSIGN_COUNT);
    // The ok test stops at the first failed write, leaving the later values as they were in the
    // registry.
    for (int i = 0; ok && i < SETTING_COUNT; ++i)
        ok = SaveDwordSetting(dlg, hKey, SWITCHES[i].name, i);

    RegCloseKey(hKey);
    if (ok)
        dlg->m_bModified = FALSE;
    return ok;
}
