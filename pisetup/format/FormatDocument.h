#pragma once
// A format definition document as read: its elements in document order with
// their attributes and their text content. Reading keeps what came before a
// parse error, and keeps texts made only of blanks (a blank start or stop
// string is a text like any other).

#include <QString>
#include <QXmlStreamAttributes>

#include <vector>

namespace pisetup::format {

class FormatDocument {
public:
    struct Element {
        QString name;
        QXmlStreamAttributes attributes;
        // Where its text (all text inside it, nested elements included) lies
        // in the document's text: held once for the whole document, so deep
        // nesting never multiplies it.
        qsizetype textBegin = 0;
        qsizetype textEnd = 0;
    };

    // An empty document.
    FormatDocument() = default;
    // A leading byte-order mark is dropped; a parse error is not reported.
    static FormatDocument parse(const QString& text);
    // The built-in template; an empty document when it cannot be read.
    static FormatDocument loadTemplate();

    const std::vector<Element>& elements() const { return all; }
    bool contains(const QString& name) const;
    // The first element of that name, null when there is none.
    const Element* first(const QString& name) const;
    // All text inside the element, nested elements included.
    QString textOf(const Element& element) const;
    // How many characters of text the document keeps: never more than it read.
    qsizetype heldCharacters() const { return characters.size(); }

private:
    std::vector<Element> all;
    QString characters; // every text of the document, in document order
};

} // namespace pisetup::format
