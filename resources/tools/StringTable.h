#pragma once
// The tables under resources/texts and resources/defaults: one text a line,
// columns separated by tabs, the identifier first. Lines that are empty or
// begin with '#' are comments. A negative identifier is a result code, whose
// text the libraries keep under 65536 + code.

#include <QMap>
#include <QString>

namespace resgen {

// Reads column `column` (1 = the first after the identifier) of a table into
// texts, by 16-bit resource number. Returns false with a message in error
// when the table is malformed, a text is empty or an identifier repeats.
bool ReadTable(const QString& path, int column, QMap<int, QString>& texts, QString& error);

// Writes the library's /strings.tsv: "identifier<TAB>text" a line, the text
// with its escapes (\n, \t, \\) as the table holds them.
bool WriteStrings(const QString& path, const QMap<int, QString>& texts, QString& error);

} // namespace resgen
