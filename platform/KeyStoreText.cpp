/*
 * Converts between the key store's INI text and a map of plain text values. ReadKeyStoreText walks
 * the bytes one line at a time, tracking the current section; each line is skipped (blank or
 * comment), read into the map, or kept as a KeyStoreKeptLine with its bytes, section and key.
 * KeyStoreText groups the map by each key's first part into sections and escapes values the way
 * QSettings writes strings; its second overload appends the kept lines under heads that read back
 * as their sections. KeyPath is the name rule on both sides, and IsStorableKey admits keys it
 * leaves unchanged.
 */
#include "KeyStoreText.h"

#include <QList>
#include <QStringDecoder>

namespace platform {

namespace {

// A head "[General]" means the top keys, so a real section named General is written and read as
// "[%General]".
const QString kRootSection = QStringLiteral("General");
const QString kEscapedGeneral = QStringLiteral("%General");
// How QSettings writes a text that holds a NUL character.
const QString kStringForm = QStringLiteral("@String(");

bool IsNameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
}

// "a\b" or "a/b" as "a/b"; empty when a part is empty or holds another character.
QString KeyPath(const QString& text)
{
    QString path;
    path.reserve(text.size());
    bool partStarted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/')) {
            // A separator must close a non-empty part, so "a\b" gives "a/b" while "/a", "a//b" and
            // "a/" (partStarted false at the end) give an empty path.
            if (!partStarted)
                return QString();
            path += QLatin1Char('/');
            partStarted = false;
        } else if (IsNameChar(c)) {
            path += c;
            partStarted = true;
        } else {
            return QString();
        }
    }
    return partStarted ? path : QString();
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Strips only spaces and tabs, unlike QString::trimmed, so other whitespace such as a vertical tab
// stays part of the text.
QString Trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

int HexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// Returns 0 for a character that is no known escape, which UnescapeValue treats as unreadable;
// none of the listed escapes maps to 0, so 0 is free as that signal.
char16_t SimpleEscape(QChar c)
{
    switch (c.unicode()) {
    case 'a': return u'\a';
    case 'b': return u'\b';
    case 'f': return u'\f';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    case 'v': return u'\v';
    case '"': return u'"';
    case '\'': return u'\'';
    case '?': return u'?';
    case '\\': return u'\\';
    default: return 0;
    }
}

// The plain text of a value as written after "="; false for anything that is
// not one text.
bool UnescapeValue(const QString& raw, QString& text)
{
    text.clear();
    text.reserve(raw.size());
    qsizetype kept = 0; // blanks outside quotes at the end are dropped
    bool quoted = false;
    qsizetype i = 0;
    while (i < raw.size() && IsBlank(raw[i]))
        ++i;
    while (i < raw.size()) {
        const QChar c = raw[i++];
        // Quote marks are dropped and only toggle quoting; each one also marks the text so far as
        // kept, so a blank just before a closing quote survives the final truncation.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            kept = text.size();
            continue;
        }
        // An unquoted comma is how QSettings writes a list, so the line is no single text: a, b
        // fails, while "a, b" in quotes gives a, b.
        if (c == QLatin1Char(',') && !quoted)
            return false;
        if (c != QLatin1Char('\\')) {
            text += c;
            // A blank outside quotes becomes kept only when something kept follows it, so "x  "
            // unquoted reads as "x".
            if (quoted || !IsBlank(c))
                kept = text.size();
            continue;
        }
        // A backslash at the end of the line has nothing to escape.
        if (i == raw.size())
            return false;
        const QChar escaped = raw[i++];
        // \0 to \7 start an octal number whose first digit is the escaped character, \x a hex
        // number that needs at least one digit; digits continue until one fails its radix.
        // Example: \101 reads 1, then 8, then 65, giving "A".
        const bool octal = escaped >= QLatin1Char('0') && escaped <= QLatin1Char('7');
        const int radix = escaped == QLatin1Char('x') ? 16 : (octal ? 8 : 0);
        if (radix == 0) {
            const char16_t simple = SimpleEscape(escaped);
            if (simple == 0)
                return false;
            text += QChar(simple);
        } else {
            uint value = radix == 8 ? uint(escaped.unicode() - '0') : 0;
            int digits = radix == 8 ? 1 : 0;
            while (i < raw.size()) {
                const int digit = HexDigit(raw[i]);
                if (digit < 0 || digit >= radix)
                    break;
                value = value * uint(radix) + uint(digit);
                // A number may not pass one UTF-16 unit, so a long run of digits fails here
                // instead of overflowing value.
                if (value > 0xFFFF)
                    return false;
                ++digits;
                ++i;
            }
            if (digits == 0)
                return false;
            text += QChar(char16_t(value));
        }
        // An escaped character always counts as kept, so an escaped tab at the end survives the
        // truncation of trailing blanks.
        kept = text.size();
    }
    // An unclosed quote leaves the line unreadable.
    if (quoted)
        return false;
    text.truncate(kept);
    // The "@" forms are checked after unescaping: "@@x" gives "@x", "@String(a)" gives "a", and
    // any other text starting with "@" is a typed value and refused.
    if (!text.startsWith(QLatin1Char('@')))
        return true;
    if (text.startsWith(QLatin1String("@@"))) {
        text.remove(0, 1);
        return true;
    }
    if (text.startsWith(kStringForm) && text.endsWith(QLatin1Char(')'))) {
        text = text.mid(kStringForm.size(), text.size() - kStringForm.size() - 1);
        return true;
    }
    return false; // a typed value, never a plain text
}

// True for a high surrogate with no low one after it, or a low one with no high one before it.
bool IsLoneSurrogate(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

void AppendHex(QByteArray& out, uint value)
{
    out += "\\x";
    out += QByteArray::number(value, 16);
}

// Written the way QSettings writes a string, so either reads the other's file;
// a lone surrogate is written as its number, so it reads back unchanged.
void AppendEscapedValue(QByteArray& out, const QString& value)
{
    // start marks where this value begins in out, so the quoting test and the inserted quote look
    // only at this value's bytes.
    const qsizetype start = out.size();
    QString text = value;
    // The reverse of UnescapeValue's last steps: a text holding NUL is wrapped in "@String(...)",
    // and one starting with "@" gets a second "@".
    if (text.contains(QChar(0)))
        text = kStringForm + text + QLatin1Char(')');
    else if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));
    bool needsQuotes = false;
    // After a numeric escape a hex digit would be read as part of that number, so it is written as
    // \x too, and the flag stays set through a run of such digits. Example: U+0001 then "a" gives
    // "\x1\x61", not "\x1a".
    bool escapeNextIfHexDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // These characters are written unescaped, so the value is quoted instead; an unquoted
        // comma would read back as a list.
        if (u == ';' || u == ',' || u == '=')
            needsQuotes = true;
        if (escapeNextIfHexDigit && HexDigit(c) >= 0) {
            AppendHex(out, u);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (u) {
        case u'\0': out += "\\0"; escapeNextIfHexDigit = true; break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        default:
            // Other control characters and lone surrogates go out as hex numbers, which reading
            // turns back into the same UTF-16 unit.
            if (u <= 0x1F || IsLoneSurrogate(text, i)) {
                AppendHex(out, u);
                escapeNextIfHexDigit = true;
            } else if (c.isHighSurrogate()) {
                out += text.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(c).toUtf8();
            }
        }
    }
    // Reading drops blanks outside quotes at both ends, so a written form starting or ending with
    // a space is quoted too: " a" is written with quotes around it.
    if (needsQuotes || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// "[name]", after a blank line when something stands before it; a section
// key of several names is written with "\\" between them.
void AppendSectionHead(QByteArray& out, const QString& name)
{
    if (!out.isEmpty())
        out += '\n';
    // An empty name is the top section, written as "[General]"; a section really named General is
    // escaped. Section keys of several names come only from kept lines, since values are split at
    // their first slash.
    QString head = name.isEmpty() ? kRootSection : name == kRootSection ? kEscapedGeneral : name;
    head.replace(QLatin1Char('/'), QLatin1Char('\\'));
    out += '[';
    out += head.toUtf8();
    out += "]\n";
}

} // namespace

KeyStoreReading ReadKeyStoreText(const QByteArray& text)
{
    KeyStoreReading reading;
    QByteArrayView rest(text);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    QString section;
    bool sectionReadable = true;
    int lineNumber = 0;
    while (!rest.isEmpty()) {
        ++lineNumber;
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView bytes = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // A fresh stateless decoder per line makes hasError report on this line alone, so one bad
        // line does not spoil the others.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        const QString line = Trimmed(decoder(bytes));
        // Records the line as unreadable with its raw bytes, the current section and, when known,
        // its key, so a later write can put it back.
        const auto keep = [&](bool inSection, const QString& key) {
            reading.unreadableLines.push_back(lineNumber);
            reading.keptLines.push_back({bytes.toByteArray(), inSection, section, key});
        };
        if (decoder.hasError()) {
            // Bytes that are not UTF-8 are kept under the current section when it is readable, but
            // no key is taken from them.
            keep(sectionReadable, QString());
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // A head without a closing bracket gives an empty name, which counts as broken.
            const QString name = line.endsWith(QLatin1Char(']')) ? line.mid(1, line.size() - 2) : QString();
            if (name == kRootSection)
                section.clear();
            else
                section = name == kEscapedGeneral ? kRootSection : KeyPath(name);
            // The lines below a broken head belong to no section we know:
            // reading them into the one before would move them.
            sectionReadable = name == kRootSection || !section.isEmpty();
            // The broken head itself is kept, outside any section, so a write puts the lines below
            // it back under it.
            if (!sectionReadable)
                keep(false, QString());
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without "=" or with an unreadable name gives an empty name. Example: in section
        // "a", the line "b\c=x" gives key "a/b/c".
        const QString name = equals < 0 ? QString() : KeyPath(Trimmed(line.left(equals)));
        QString value;
        const QString key = name.isEmpty() ? QString() : section.isEmpty() ? name : section + QLatin1Char('/') + name;
        // A repeated key is kept as a line instead of replacing the first value, so the first
        // occurrence wins; below a broken head no key is recorded, as its section is unknown.
        if (!sectionReadable || name.isEmpty() || !UnescapeValue(line.mid(equals + 1), value)
            || reading.values.contains(key)) {
            keep(sectionReadable, sectionReadable ? key : QString());
            continue;
        }
        reading.values.insert(key, value);
    }
    return reading;
}

bool IsStorableKey(const QString& key)
{
    // A key is storable when it has no backslash and KeyPath returns it unchanged: "a/b" passes,
    // "a\b", "a//b" and "a.b" do not.
    return !key.contains(QLatin1Char('\\')) && KeyPath(key) == key;
}

QByteArray KeyStoreText(const KeyStoreValues& values)
{
    // Keys of one section side by side, the top ones first under "General".
    QMap<QString, QList<KeyStoreValues::const_iterator>> sections;
    // The section is everything before the first "/": "a/b/c" goes to section "a" as name "b\c",
    // "x" to the top; QMap's order puts the empty top name first.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        sections[slash < 0 ? QString() : it.key().left(slash)].append(it);
    }
    QByteArray out;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        const QString& name = section.key();
        AppendSectionHead(out, name);
        for (const auto& it : section.value()) {
            QString key = name.isEmpty() ? it.key() : it.key().mid(name.size() + 1);
            key.replace(QLatin1Char('/'), QLatin1Char('\\'));
            out += key.toUtf8();
            out += '=';
            AppendEscapedValue(out, it.value());
            out += '\n';
        }
    }
    return out;
}

QByteArray KeyStoreText(const KeyStoreValues& values, const std::vector<KeyStoreKeptLine>& kept)
{
    QByteArray out = KeyStoreText(values);
    // Below a broken head the kept lines follow that head (kept too), as before.
    bool headWritten = false;
    QString lastSection;
    for (const KeyStoreKeptLine& line : kept) {
        // A kept line outside any section follows the broken head kept before it, and clears
        // headWritten so the next line in a readable section gets its head again.
        if (!line.inSection) {
            headWritten = false;
        } else if (!headWritten || line.section != lastSection) {
            AppendSectionHead(out, line.section);
            headWritten = true;
            lastSection = line.section;
        }
        out += line.text;
        // Reading drops the CR of a CR LF line end, so a text that ends in a CR
        // of its own gets a second one to keep it.
        if (line.text.endsWith('\r'))
            out += '\r';
        out += '\n';
    }
    return out;
}

} // namespace platform
