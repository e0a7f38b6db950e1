// The launcher's texts, chosen once at start-up from hoza.ini: [Application]
// Language picks the set (Texts.h), [Texts] replaces single texts of it.
#ifndef HOZA_STATE_LANGUAGE_H
#define HOZA_STATE_LANGUAGE_H

#include "Title.h"

// Into the state object's m_szTexts, before the first window.
class CHozaDialog;

void ChooseTexts(CHozaDialog *dlg, const CIniFile &ini);

#endif
