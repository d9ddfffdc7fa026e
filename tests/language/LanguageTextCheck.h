#pragma once
// What the language tests share: library folders made for a case, the walk
// over every control that the text table names, and the language menu as
// the user clicks it.

#include "cRessource.h"
#include "fMain.h"

#include <QString>
#include <QStringList>

#include <string>

class QAction;

namespace languagetest {

struct T_LibraryFolder {
    QStringList languages;     // built language libraries copied in, e.g. "09"
    QStringList damaged = {};  // language libraries that cannot be read
    bool sparse = false;       // language 0A with the language names alone
    QStringList unreadable = {}; // files that only match the name pattern
};

// A fresh library folder with the default and graphics libraries.
QString MakeLibraryFolder(const T_LibraryFolder& content);

// Every control that the language switch writes a plain text into (the
// rows written down from its description, not the program's own table) is
// found once in its form and shows the row's text of library: the language text (which both
// real libraries must hold when textsRequired) and the suffix.
void ExpectEveryRowShows(const VizMain& main, const cRessource& library, bool textsRequired, const std::string& where);

// The item of the language menu for a language; null when there is none.
QAction* LanguageItem(const VizMain& main, int id);
// The identifiers of the menu's items in their order, and the checked ones.
QList<int> MenuLanguages(const VizMain& main);
QList<int> CheckedLanguages(const VizMain& main);
// Opens Settings > Language and clicks the language's item.
void ClickLanguage(VizMain& main, int id);

} // namespace languagetest
