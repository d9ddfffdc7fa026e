#pragma once
// The fixed names and every text the help launcher shows.

#include <QString>

namespace helptexts {

inline const QString kTableFile = QStringLiteral("ResTbl.dlt");
inline const QString kReaderProgram = QStringLiteral("Pagelens");
inline const QString kDocumentationFolder = QStringLiteral("./../Documentation/");
inline const QString kReaderTitleFragment = QStringLiteral("soft Xpansion PDF DocuReader");
inline const QString kLegacyReaderProgram = QStringLiteral("AcroRd32.exe");
// The reader learns the language of the request (two hexadecimal digits)
// from this variable of its environment, for the words it shows itself.
inline const QString kReaderLanguageVariable = QStringLiteral("TOFRA_HELP_LANGUAGE");

inline const QString kErrorCaption = QStringLiteral("velbor Docrun");
inline const QString kErrorSuffix = QStringLiteral("\nThe help file could not be loaded.");
inline const QString kPlainCaption = QStringLiteral("Docrun");

inline const QString kNoDocumentationFolder = QStringLiteral("Documentation folder does not exist!");
inline const QString kNoReaderProgram = QStringLiteral("Pagelens executable does not exist!");
inline const QString kChapterOverflow = QStringLiteral("Chapter index overflow in resource file!");
inline const QString kTooManyLanguages = QStringLiteral("Too much languages defined in resource file!");
inline const QString kMissingArguments = QStringLiteral("Missing arguments!");
inline const QString kInvalidArguments = QStringLiteral("Invalid arguments!");
inline const QString kNoHelpfile = QStringLiteral("The requested helpfile information is not available");
inline const QString kNoChapter = QStringLiteral("The requested chapter ID information is not available");
inline const QString kReaderStartFailed = QStringLiteral("Error loading help application!");
inline const QString kLegacyReaderMissing =
    QStringLiteral("On Windows 2000 systems you need the 'Acrobat reader' application to launch the online help system");

inline QString TableMissing(const QString& folder)
{
    return QStringLiteral("Resource data file '") + kTableFile + QStringLiteral("' not found in '") + folder +
           QStringLiteral("' !");
}

inline QString ManualMissing(const QString& path)
{
    return QStringLiteral("The requested PDF file '") + path + QStringLiteral("' dose not exist!");
}

} // namespace helptexts
