#pragma once
// Builds the format definition document that the editor sends to the sensor:
// the start text, the selected values each followed by the separator, the
// per-region group, the stop text and the selected pictures with their labels.

#include "FormatAttributes.h"
#include "FormatSelection.h"
#include "FormatXmlElement.h"

#include <QString>

namespace pisetup::format {

class FormatDocumentBuilder {
public:
    // `attributes` are the lists in use (empty before the first settings record).
    FormatDocumentBuilder(const FormatSelection& selection, const NumberAttributes& attributes, bool binaryMode);

    // The serialised document.
    QString build();

private:
    void writeTextElement(FormatXmlElement& parent, const QString& text, const QString& type);
    void writeSeparator(FormatXmlElement& parent);
    void writeValueElement(FormatXmlElement& parent, const QString& name, bool withSeparator);
    void writeRoiValueElement(FormatXmlElement& parent, const QString& name, bool withSeparator);
    void writeRoiCoordinates(FormatXmlElement& parent);
    void writeImageEntry(FormatXmlElement& parent, const QString& name, const QString& labelSuffix);
    // The "roilist" under "format", or a new one that is not yet in the tree.
    FormatXmlElement* existingRoiList() const;
    // ASCII output narrows the two count values to three digits.
    void narrowCountWidth(FormatXmlElement& format, const QString& name);

    const FormatSelection& selection;
    const NumberAttributes& attributes;
    const bool binaryMode;
    FormatXmlElement root;
};

} // namespace pisetup::format
