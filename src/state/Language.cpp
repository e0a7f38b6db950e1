#include "Language.h"

#include "HozaDialog.h"
#include "../Texts.h"

namespace {

// Each text's key, then its English, one after another in TextId order.
#define HOZA_KEY_AND_ENGLISH(id, key, japanese, english) key "\0" english "\0"
const char s_szKeysAndEnglish[] = HOZA_TEXTS(HOZA_KEY_AND_ENGLISH);
#undef HOZA_KEY_AND_ENGLISH

// Past the end of s: the text after it.
const char *After(const char *s)
{
    while (*s++) {
    }
    return s;
}

// Exactly one %d and no other %: the label's format is given one number,
// and anything else would read past it.
bool TakesOneNumber(const wchar_t *s)
{
    int numbers = 0;
    for (; *s; ++s) {
        if (*s == L'%' && (s[1] != L'd' || numbers++))
            return false;
    }
    return numbers == 1;
}

// "en", or "auto" where the user's language is not Japanese (under Wine it
// follows the locale); in any letter case. Anything else is Japanese.
bool WantsEnglish(const CIniFile &ini)
{
    wchar_t value[8];
    if (ReadIniValue(ini, "Application", "Language", value, 8) <= 0)
        return false;
    return !lstrcmpiW(value, L"en")
           || (!lstrcmpiW(value, L"auto") && PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE);
}

} // namespace

void ChooseTexts(CHozaDialog *dlg, const CIniFile &ini)
{
    const bool english = WantsEnglish(ini);
    const char *key = s_szKeysAndEnglish;
    for (int i = 0; i < TEXT_COUNT; ++i) {
        const char *en = After(key);
        wchar_t *own = dlg->m_szOwnTexts[i];
        // Missing or empty keeps the set's own.
        const bool replaced = ReadIniValue(ini, "Texts", key, own, TEXT_CHARS) > 0
                              && (i != TEXT_BUTTON_FORMAT || TakesOneNumber(own));
        if (!replaced && english) {
            for (int j = 0; (own[j] = static_cast<unsigned char>(en[j])) != 0; ++j) {
            }
        }
        if (replaced || english)
            dlg->m_szTexts[i] = own;
        key = After(en);
    }
}
