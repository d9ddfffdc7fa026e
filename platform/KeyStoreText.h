#pragma once
// The text of the key store file: INI sections of plain text values, the
// dialect that QSettings writes for strings, so files written before and
// after read the same.
//
//   [Software]
//   velbor_20zodadedivu\tofra_201_2E4\Common\UserLanguage=9
//
// A key is its section and its name joined by "/" ("\" in the name is "/");
// keys of the section "General" sit at the top. Values are plain texts only:
// quotes, backslash escapes, "@@" for a leading "@" and "@String(...)" for a
// text with a NUL in it are read, nothing else; a typed value
// ("@Variant(...)", "@ByteArray(...)"), a list ("a, b"), a key of other
// characters, a broken section head, bytes that are not UTF-8 or a repeated
// key make the line unreadable. Reading never looks past the
// end of its line, and memory stays in proportion to the text.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <vector>

namespace platform {

using KeyStoreValues = QMap<QString, QString>;

// A line that could not be read, kept as it stood, so that a file written
// again holds it unchanged where it reads the same.
struct KeyStoreKeptLine {
    QByteArray text;       // the line's bytes, without its end
    bool inSection = true; // below a readable section head (else below a broken one)
    QString section;       // that section's key ("" for the top)
    QString key;           // the key the line names, when its name can be read
};

struct KeyStoreReading {
    KeyStoreValues values;
    // Line numbers (from 1) that could not be read; their keys are not in
    // `values`, and no key of a later line moved because of them.
    std::vector<int> unreadableLines;
    // Those lines, in the same order.
    std::vector<KeyStoreKeptLine> keptLines;
    bool Whole() const { return unreadableLines.empty(); }
};

KeyStoreReading ReadKeyStoreText(const QByteArray& text);
// A key the text can hold: names of letters, digits, "-" and "_" joined by "/".
bool IsStorableKey(const QString& key);
QByteArray KeyStoreText(const KeyStoreValues& values);
// The values, then the kept lines below heads that read as their sections
// again: read back, the same values and the same unreadable lines.
QByteArray KeyStoreText(const KeyStoreValues& values, const std::vector<KeyStoreKeptLine>& kept);

} // namespace platform
