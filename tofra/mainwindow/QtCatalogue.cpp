/*
 * Maps the language libraries' primary language identifiers to Qt's own translation catalogues and
 * keeps at most one of them installed in the application. Use calls Remove before anything else,
 * so a failed lookup or load leaves no catalogue installed.
 */
#include "QtCatalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Primary language identifiers of the language libraries and the language
// codes of Qt's catalogues.
struct CatalogueLanguage {
    int id;
    const char* code;
};
// Searched linearly by id; an id not listed gives an empty name and no catalogue.
constexpr CatalogueLanguage kCatalogueLanguages[] = {
    {0x04, "zh_CN"}, {0x05, "cs"}, {0x06, "da"}, {0x07, "de"}, {0x0A, "es"}, {0x0B, "fi"}, {0x0C, "fr"},
    {0x0E, "hu"},    {0x10, "it"}, {0x11, "ja"}, {0x12, "ko"}, {0x13, "nl"}, {0x14, "nn"}, {0x15, "pl"},
    {0x16, "pt_BR"}, {0x19, "ru"}, {0x1B, "sk"}, {0x1D, "sv"}, {0x1F, "tr"}, {0x22, "uk"},
};

} // namespace

QString QtCatalogueName(int languageId)
{
    for (const CatalogueLanguage& language : kCatalogueLanguages)
        if (language.id == languageId)
            return QStringLiteral("qtbase_") + QLatin1String(language.code);
    return QString();
}

QtCatalogue::QtCatalogue() = default;

QtCatalogue::~QtCatalogue()
{
    Remove();
}

void QtCatalogue::Remove()
{
    if (!m_translator)
        return;
    // The translator is uninstalled before it is deleted, so the application never holds a pointer
    // to a freed translator.
    QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
}

bool QtCatalogue::Use(int languageId)
{
    Remove();
    const QString name = QtCatalogueName(languageId);
    if (name.isEmpty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // The translator is installed only after a successful load from Qt's translations folder; on
    // failure the unique_ptr deletes it at return.
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return true;
}
