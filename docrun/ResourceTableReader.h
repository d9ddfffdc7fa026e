#pragma once
// Reads the help table "ResTbl.dlt": two header lines, then one line per
// language with TAB-separated fields (row index, manual file name, the page of
// chapter 1, 2, ...). The limits are those of the table's original reader: 32
// lines in all, 256 fields per line, 499 characters per line.

#include "T_LANGUAGE.h"

#include <QByteArray>
#include <QString>

class QIODevice;

constexpr int kMaxTableLines = 32;
constexpr int kMaxFieldsPerLine = 256;
constexpr int kMaxLineCharacters = 499;

struct TableReadResult {
    int result = 0;      // 0, or -1 with the error text
    QString errorText;
};

class ResourceTableReader {
public:
    // Fills rows from the stream (8-bit text). Rows a line does not name keep
    // what they held.
    static TableReadResult Read(QIODevice& stream, LanguageTable& rows);
    static TableReadResult Read(const QByteArray& content, LanguageTable& rows);

    // A decimal number; 0 when the text is none.
    static int DecimalOrZero(const QString& text);

private:
    enum class LineOutcome { Continue, TableEnds, Overflow };
    static LineOutcome ReadLanguageLine(const QString& line, LanguageTable& rows);
};
