#pragma once
// Qt's own texts (the buttons of message boxes, the labels of file dialogs)
// in the program's language: Qt's catalogue of that language from Qt's
// translations folder. A language without a catalogue, English included,
// leaves Qt's built-in English.

#include <QString>

#include <memory>

class QTranslator;

// The catalogue's base name for a language identifier ("qtbase_de" for 7),
// empty for a language that Qt has no catalogue name for here.
QString QtCatalogueName(int languageId);

class QtCatalogue {
public:
    QtCatalogue();
    ~QtCatalogue();
    QtCatalogue(const QtCatalogue&) = delete;
    QtCatalogue& operator=(const QtCatalogue&) = delete;

    // Replaces the catalogue in use with the language's; true when one was
    // found and installed.
    bool Use(int languageId);

private:
    void Remove();
    std::unique_ptr<QTranslator> m_translator;
};
