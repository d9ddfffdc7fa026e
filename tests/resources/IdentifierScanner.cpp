/*
 * Collects the numeric resource identifiers that C++ source text passes to resource lookups, or
 * declares as named constants, and records where each one occurs. ScanFolder walks every .h and
 * .cpp file below a folder, reads each as UTF-8 and hands its text to ScanSource. ScanSource runs
 * every pattern from Patterns over the whole text and files each match under that pattern's
 * library. Negative result codes are stored as 65536 + code in the Language map, next to the plain
 * text identifiers. Each occurrence appends one "file:line" place, so an identifier used twice
 * keeps both places.
 */
#include "IdentifierScanner.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

struct Pattern {
    IdentifierLibrary library;
    QRegularExpression expression; // captures the identifier in group 1
    // When set, the captured text carries its minus sign and ScanSource shifts it by 65536.
    bool resultCode;               // the capture is a result code
};

// Built once, on the first call, and shared by every later scan.
const QList<Pattern>& Patterns()
{
    // The kText, kDefaultText and other constant patterns capture only unsigned digits, so a
    // negative constant is matched by the last result-code pattern alone and is never counted
    // twice. The return pattern needs three to five digits, so returns such as -1 are not taken.
    static const QList<Pattern> patterns = {
        {IdentifierLibrary::Language, QRegularExpression(QStringLiteral(R"(\bGetLanguageText\s*\(\s*(\d+)\s*\))")),
         false},
        {IdentifierLibrary::Language, QRegularExpression(QStringLiteral(R"(\bGetResultText\s*\(\s*(-\d+)\s*\))")),
         true},
        {IdentifierLibrary::Default, QRegularExpression(QStringLiteral(R"(\bGetDefaultText\s*\(\s*(\d+)\s*\))")),
         false},
        {IdentifierLibrary::Bitmap, QRegularExpression(QStringLiteral(R"(\bGetBitmap\s*\(\s*(\d+)\s*,)")), false},
        {IdentifierLibrary::Icon, QRegularExpression(QStringLiteral(R"(\bGetIcon\s*\(\s*(\d+)\s*,)")), false},
        {IdentifierLibrary::Cursor, QRegularExpression(QStringLiteral(R"(\bGetCursor\s*\(\s*(\d+)\s*,)")), false},
        {IdentifierLibrary::Language,
         QRegularExpression(QStringLiteral(R"(\bconstexpr\s+int\s+kText\w*\s*=\s*(\d+)\s*;)")), false},
        {IdentifierLibrary::Default,
         QRegularExpression(QStringLiteral(R"(\bconstexpr\s+int\s+kDefaultText\w*\s*=\s*(\d+)\s*;)")), false},
        {IdentifierLibrary::Bitmap,
         QRegularExpression(QStringLiteral(R"(\bconstexpr\s+int\s+kBitmap\w*\s*=\s*(\d+)\s*;)")), false},
        {IdentifierLibrary::Icon, QRegularExpression(QStringLiteral(R"(\bconstexpr\s+int\s+kIcon\w*\s*=\s*(\d+)\s*;)")),
         false},
        {IdentifierLibrary::Cursor,
         QRegularExpression(QStringLiteral(R"(\bconstexpr\s+int\s+kCursor\w*\s*=\s*(\d+)\s*;)")), false},
        // Result codes raised or reported as literals.
        {IdentifierLibrary::Language, QRegularExpression(QStringLiteral(R"(\breturn\s+(-\d{3,5})\s*;)")), true},
        {IdentifierLibrary::Language, QRegularExpression(QStringLiteral(R"(\bShowError\s*\(\s*(-\d+)\s*\))")), true},
        {IdentifierLibrary::Language,
         QRegularExpression(QStringLiteral(R"(\bconstexpr\s+int\s+k\w+\s*=\s*(-\d{3,5})\s*;)")), true},
    };
    return patterns;
}

int LineOf(const QString& text, int offset)
{
    // Counts the newlines before the match start and adds one. A match on the first line gives 1,
    // and a match just after the second newline gives 3.
    return static_cast<int>(text.left(offset).count(QLatin1Char('\n'))) + 1;
}

} // namespace

void ScanSource(const QString& text, const QString& fileName, IdentifierUses& uses)
{
    for (const Pattern& pattern : Patterns()) {
        auto it = pattern.expression.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            // The capture keeps its sign: "-19041" becomes -19041, which the next step turns into
            // 46495.
            int id = match.captured(1).toInt();
            if (pattern.resultCode)
                id = 65536 + id;
            // operator[] creates the library and identifier entries on first use, then the place
            // is appended.
            uses[pattern.library][id] << QStringLiteral("%1:%2").arg(fileName).arg(LineOf(text, match.capturedStart()));
        }
    }
}

IdentifierUses ScanFolder(const QString& folder)
{
    IdentifierUses uses;
    // Only regular files are listed, searched through every subfolder.
    QDirIterator it(folder, QStringList{QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is passed over without a message.
        if (file.open(QIODevice::ReadOnly))
            ScanSource(QString::fromUtf8(file.readAll()), path, uses);
    }
    return uses;
}
