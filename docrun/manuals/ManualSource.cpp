#include "ManualSource.h"

ManualSource ManualSource::Parse(const QString& text, QString& error)
{
    ManualSource source;
    error.clear();
    QString paragraph;
    const auto closeParagraph = [&] {
        if (!paragraph.isEmpty() && !source.topics.empty())
            source.topics.back().paragraphs << paragraph;
        paragraph.clear();
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int number = 0; number < lines.size(); ++number) {
        const QString line = lines.at(number).trimmed();
        if (line.startsWith(QLatin1String("title:"))) {
            source.title = line.mid(6).trimmed();
        } else if (line.startsWith(QLatin1Char('@'))) {
            closeParagraph();
            const int blank = line.indexOf(QLatin1Char(' '));
            bool ok = false;
            const int id = line.mid(1, blank < 0 ? -1 : blank - 1).toInt(&ok);
            if (!ok || id < 1 || id > 254) {
                error = QStringLiteral("line %1: a topic needs a number from 1 to 254").arg(number + 1);
                return source;
            }
            for (const ManualTopic& known : source.topics) {
                if (known.id == id) {
                    error = QStringLiteral("line %1: topic %2 is there twice").arg(number + 1).arg(id);
                    return source;
                }
            }
            source.topics.push_back(ManualTopic{id, blank < 0 ? QString() : line.mid(blank + 1).trimmed(), {}});
        } else if (line.isEmpty()) {
            closeParagraph();
        } else {
            paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        }
    }
    closeParagraph();
    if (source.topics.empty())
        error = QStringLiteral("the manual has no topic");
    return source;
}
