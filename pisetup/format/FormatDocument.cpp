/*
 * Reads a format definition text in one pass into a flat list of elements and one shared character
 * buffer. Each element records the span of that buffer that its text occupies, so textOf returns a
 * slice instead of each element storing its own text. Lookups by name scan the list in document
 * order and stop at the first match.
 */
#include "FormatDocument.h"

#include "FormatElementNames.h"

#include <QFile>
#include <QXmlStreamReader>

namespace pisetup::format {

FormatDocument FormatDocument::parse(const QString& text)
{
    FormatDocument document;
    QXmlStreamReader reader(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
    // Names are compared as written, prefixes included, declared or not.
    reader.setNamespaceProcessing(false);
    // These are indexes into `all`, not pointers, because push_back may reallocate the vector. The
    // innermost open element is last, so an end tag closes open.back().
    std::vector<size_t> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Begin and end start equal and the end is set when the element closes, so an element
            // with no text has an empty span.
            const qsizetype at = document.characters.size();
            document.all.push_back({reader.qualifiedName().toString(), reader.attributes(), at, at});
            open.push_back(document.all.size() - 1);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty()) {
                document.all[open.back()].textEnd = document.characters.size();
                open.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            document.characters += reader.text();
            break;
        default:
            break;
        }
    }
    // Elements left open by a parse error hold what came up to it.
    for (size_t index : open)
        document.all[index].textEnd = document.characters.size();
    return document;
}

QString FormatDocument::textOf(const Element& element) const
{
    return characters.mid(element.textBegin, element.textEnd - element.textBegin);
}

FormatDocument FormatDocument::loadTemplate()
{
    QFile file(TemplatePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(file.readAll()));
}

bool FormatDocument::contains(const QString& name) const
{
    return first(name) != nullptr;
}

const FormatDocument::Element* FormatDocument::first(const QString& name) const
{
    for (const Element& element : all)
        if (element.name == name)
            return &element;
    return nullptr;
}

} // namespace pisetup::format
