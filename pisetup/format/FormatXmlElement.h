#pragma once
// A small element tree that keeps its attributes in the order they were set,
// so that a written format definition is the same text every time. The DOM
// classes of the toolkit keep attributes in a hash and would shuffle them.

#include "FormatAttributes.h"

#include <QString>

#include <memory>
#include <vector>

namespace pisetup::format {

class FormatXmlElement {
public:
    explicit FormatXmlElement(QString name);

    const QString& name() const { return elementName; }
    const AttributeList& attributes() const { return attributeList; }
    const QString& text() const { return content; }
    const std::vector<std::unique_ptr<FormatXmlElement>>& children() const { return childElements; }

    // Replaces the value of an attribute in its place, or adds it at the end.
    void setAttribute(const QString& attribute, const QString& value);
    void setText(const QString& text) { content = text; }
    FormatXmlElement& appendChild(std::unique_ptr<FormatXmlElement> child);
    FormatXmlElement& appendChild(const QString& childName);
    // The first child element of that name, null when there is none.
    FormatXmlElement* firstChild(const QString& childName) const;

private:
    QString elementName;
    AttributeList attributeList;
    QString content;
    std::vector<std::unique_ptr<FormatXmlElement>> childElements;
};

// The document text: the declaration, then one element per line indented by
// `indent` blanks per level; elements without content as empty-element tags.
QString serializeFormatDocument(const FormatXmlElement& root, int indent = 4);

} // namespace pisetup::format
