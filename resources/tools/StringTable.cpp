/*
 * Reads string tables and writes them back out. ReadTable takes one text column from a UTF-8,
 * tab-separated table into a map keyed by a folded identifier. It stops at the first bad line and
 * reports path:line. WriteStrings writes the map back out as id, tab, text lines.
 */
#include "StringTable.h"

#include <QFile>
#include <QStringList>

namespace resgen {

bool ReadTable(const QString& path, int column, QMap<int, QString>& texts, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("%1: cannot be read").arg(path);
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Only a '#' in the very first character marks a comment; indented '#' lines are parsed.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        const QStringList cells = line.split(QLatin1Char('\t'));
        bool ok = false;
        const int id = cells[0].toInt(&ok);
        // Identifier 0 and values beyond ±65535 are rejected.
        if (!ok || id < -65535 || id > 65535 || id == 0) {
            error = where + QStringLiteral(": bad identifier \"%1\"").arg(cells[0]);
            return false;
        }
        if (cells.size() <= column || cells[column].isEmpty()) {
            error = where + QStringLiteral(": no text in column %1").arg(column);
            return false;
        }
        // Negative identifiers fold into the upper range, so -1 becomes 65535; -1 and 65535
        // therefore count as duplicates of each other.
        const int number = id < 0 ? 65536 + id : id;
        // The check also covers entries already in texts from an earlier call.
        if (texts.contains(number)) {
            error = where + QStringLiteral(": identifier %1 appears twice").arg(id);
            return false;
        }
        texts.insert(number, cells[column]);
    }
    return true;
}

bool WriteStrings(const QString& path, const QMap<int, QString>& texts, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = QStringLiteral("%1: cannot be written").arg(path);
        return false;
    }
    QByteArray out;
    // QMap iterates in ascending key order, so lines come out sorted by folded number.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        out += QByteArray::number(it.key()) + '\t' + it.value().toUtf8() + '\n';
    if (file.write(out) != out.size()) {
        error = QStringLiteral("%1: cannot be written").arg(path);
        return false;
    }
    return true;
}

} // namespace resgen
