#include "HelpTableWriter.h"

namespace helptablewriter {

QByteArray Format(const std::vector<HelpTableRow>& rows)
{
    int lastChapter = 0;
    for (const HelpTableRow& row : rows) {
        if (!row.pages.empty())
            lastChapter = std::max(lastChapter, row.pages.rbegin()->first);
    }
    QString header = QStringLiteral("Row\tManual");
    for (int chapter = 1; chapter <= lastChapter; ++chapter)
        header += QStringLiteral("\tChapter %1").arg(chapter);
    QString text = QStringLiteral("Help table: the manual and the page of each chapter ID per language\n") +
                   header + QStringLiteral("\n");
    for (const HelpTableRow& row : rows) {
        text += QString::number(row.row) + QLatin1Char('\t') + row.docFile;
        for (int chapter = 1; chapter <= lastChapter; ++chapter) {
            const auto page = row.pages.find(chapter);
            text += QLatin1Char('\t') + QString::number(page == row.pages.end() ? 0 : page->second);
        }
        text += QStringLiteral("\n");
    }
    return text.toLatin1();
}

} // namespace helptablewriter
