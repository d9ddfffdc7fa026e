#include "ResourceTableReader.h"

#include "HelpTexts.h"

#include <QBuffer>
#include <QIODevice>

namespace {

// One line without its line break, or nothing at the end of the stream. At
// most one character more than a line may hold is read, so a huge line is
// never buffered: it comes back longer than the limit, which ends the table.
bool NextLine(QIODevice& stream, QByteArray& line)
{
    if (stream.atEnd())
        return false;
    // The limit, one more to tell a line that is too long, and "\r\n".
    line = stream.readLine(kMaxLineCharacters + 3);
    if (line.endsWith('\n'))
        line.chop(1);
    else if (!stream.atEnd())
        line.append('\0'); // cut off inside the line: longer than any the table holds
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

} // namespace

int ResourceTableReader::DecimalOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

TableReadResult ResourceTableReader::Read(const QByteArray& content, LanguageTable& rows)
{
    QByteArray copy = content;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Read(buffer, rows);
}

TableReadResult ResourceTableReader::Read(QIODevice& stream, LanguageTable& rows)
{
    int lineCount = 0;
    QByteArray raw;
    while (NextLine(stream, raw)) {
        // A line longer than the reader's buffer ends the table as the end of
        // the file would.
        if (raw.size() > kMaxLineCharacters)
            return {};
        const bool headerLine = lineCount < 2;
        if (!headerLine && !raw.isEmpty()) {
            switch (ReadLanguageLine(QString::fromLatin1(raw), rows)) {
            case LineOutcome::TableEnds:
                return {};
            case LineOutcome::Overflow:
                return {-1, helptexts::kChapterOverflow};
            case LineOutcome::Continue:
                break;
            }
        }
        if (lineCount >= kMaxTableLines)
            return {-1, helptexts::kTooManyLanguages};
        ++lineCount;
    }
    return {};
}

ResourceTableReader::LineOutcome ResourceTableReader::ReadLanguageLine(const QString& line, LanguageTable& rows)
{
    // A row index outside the table is read for its limits but stored nowhere.
    T_LANGUAGE discarded;
    T_LANGUAGE* row = &discarded;
    int position = 0;
    for (int field = 1;; ++field) {
        const int tab = line.indexOf(QLatin1Char('\t'), position);
        const QString text = tab < 0 ? line.mid(position) : line.mid(position, tab - position);
        if (field == 1) {
            if (text.isEmpty())
                return LineOutcome::TableEnds;
            const int index = DecimalOrZero(text);
            if (index >= 0 && index < kLanguageRows)
                row = &rows[static_cast<size_t>(index)];
        } else if (field == 2) {
            row->DocFile = text;
        } else {
            row->ChapterTarget[static_cast<size_t>(field - 2)] = DecimalOrZero(text);
        }
        if (tab < 0)
            return LineOutcome::Continue;
        if (field == kMaxFieldsPerLine)
            return LineOutcome::Overflow;
        position = tab + 1;
        if (position >= line.size())
            return LineOutcome::Continue;
    }
}
