/*
 * Turns the two hexadecimal digits from the launcher into a language number, and picks the German
 * or English notice for it with the file and page filled in.
 */
#include "ReaderNotice.h"

namespace {

constexpr int kGerman = 7;

} // namespace

int ReaderLanguage(const QString& digits)
{
    bool ok = false;
    const int language = digits.toInt(&ok, 16);
    // Only exactly two digits that parse count: "07" gives 7 and so German, while "7", "107" or
    // "zz" give 0 and so English.
    return ok && digits.size() == 2 ? language : 0;
}

QString ReaderNotice(int language, const QString& file, const QString& page)
{
    if (language == kGerman)
        return QStringLiteral("Kein PDF-Betrachter ist installiert. Zu öffnen war '%1' auf Seite %2.").arg(file, page);
    return QStringLiteral("No PDF viewer is installed. Asked to open '%1' at page %2.").arg(file, page);
}
