/*
 * Builds the ordered element tree and writes it out as text. The tree owns its children through
 * unique_ptr, and appendChild hands back a reference to the stored child so that callers can fill
 * it in place. serializeFormatDocument puts the declaration first and then calls writeElement,
 * which walks the tree recursively and appends every element to one output string. Attribute
 * values and element text pass through escaped(), which picks its escapes by whether the text sits
 * inside an attribute or between tags.
 */
#include "FormatXmlElement.h"

namespace pisetup::format {

namespace {

// Inside an attribute, quote, tab and LF become references as well, so "a\tb" is written as
// "a&#x9;b". Between tags only <, >, & and CR are replaced.
QString escaped(const QString& text, bool inAttribute)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += inAttribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\t':
        case '\n':
            // A parser normalises raw white space in attribute values to blanks.
            if (inAttribute)
                out += QStringLiteral("&#x%1;").arg(c.unicode(), 0, 16);
            else
                out += c;
            break;
        case '\r':
            // Every reader turns a raw CR, and a raw CR LF, into LF, in text
            // as in attributes: a stop string of CR LF must come back whole.
            out += QLatin1String("&#xd;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Each element starts on its own line after level * indent blanks, so level 2 with indent 4 gives
// 8 blanks. An element with children is written with those children only. Its text is written only
// when it has no children.
void writeElement(const FormatXmlElement& element, int level, int indent, QString& out)
{
    out += QString(level * indent, QLatin1Char(' '));
    out += QLatin1Char('<') + element.name();
    for (const auto& [attribute, value] : element.attributes())
        out += QLatin1Char(' ') + attribute + QLatin1String("=\"") + escaped(value, true) + QLatin1Char('"');
    if (!element.children().empty()) {
        out += QLatin1String(">\n");
        for (const auto& child : element.children())
            writeElement(*child, level + 1, indent, out);
        out += QString(level * indent, QLatin1Char(' '));
        out += QLatin1String("</") + element.name() + QLatin1String(">\n");
    } else if (!element.text().isEmpty()) {
        out += QLatin1Char('>') + escaped(element.text(), false) + QLatin1String("</") + element.name()
            + QLatin1String(">\n");
    } else {
        out += QLatin1String("/>\n");
    }
}

} // namespace

FormatXmlElement::FormatXmlElement(QString name) : elementName(std::move(name)) {}

// The linear search keeps the first position of an attribute, so setting it again changes its
// value but not the order in which attributes are written.
void FormatXmlElement::setAttribute(const QString& attribute, const QString& value)
{
    for (auto& entry : attributeList)
        if (entry.first == attribute) {
            entry.second = value;
            return;
        }
    attributeList.append({attribute, value});
}

// The reference stays valid when more children are added later, because a growing vector moves the
// unique_ptr and not the element it owns.
FormatXmlElement& FormatXmlElement::appendChild(std::unique_ptr<FormatXmlElement> child)
{
    childElements.push_back(std::move(child));
    return *childElements.back();
}

FormatXmlElement& FormatXmlElement::appendChild(const QString& childName)
{
    return appendChild(std::make_unique<FormatXmlElement>(childName));
}

// Returns the earliest child of that name in insertion order. The element pointed to stays owned
// by this element.
FormatXmlElement* FormatXmlElement::firstChild(const QString& childName) const
{
    for (const auto& child : childElements)
        if (child->name() == childName)
            return child.get();
    return nullptr;
}

QString serializeFormatDocument(const FormatXmlElement& root, int indent)
{
    // Written as a processing instruction whose data ends in a blank, hence
    // the blank before "?>".
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n");
    // The root is written at level 0, so its tags start at the margin, and every written element
    // line ends with a newline.
    writeElement(root, 0, indent, out);
    return out;
}

} // namespace pisetup::format
