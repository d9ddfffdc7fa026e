/*
 * Turns a parsed document into the editor's selection, matching elements by name only. A value
 * counts as selected if its element occurs anywhere. The first element of each image name gives
 * that image's format. Every text element typed start, stop or delim overwrites the previous one,
 * so the last of each kind wins.
 */
#include "FormatDocumentReader.h"

#include "FormatElementNames.h"
#include "ImageFormat.h"

namespace pisetup::format {

namespace {
int imageCode(const FormatDocument& document, const QString& name)
{
    const FormatDocument::Element* image = document.first(name);
    if (!image)
        return Deactivated;
    // A picture element without an imageformat attribute counts as "float".
    const QString formatName = image->attributes.hasAttribute(ImageFormatAttribute)
        ? image->attributes.value(ImageFormatAttribute).toString()
        : QStringLiteral("float");
    return imageFormatCode(formatName);
}
} // namespace

FormatSelection readFormatSelection(const FormatDocument& document, bool binaryMode)
{
    FormatSelection selection = FormatSelection::empty();
    for (const QString& name : selectableElements())
        selection.elements[name] = document.contains(name);

    // In binary mode both images keep the values FormatSelection::empty gave them.
    if (!binaryMode) {
        selection.images[GreyImage] = imageCode(document, GreyImage);
        selection.images[DistanceImage] = imageCode(document, DistanceImage);
    }

    for (const FormatDocument::Element& element : document.elements()) {
        if (element.name != Text)
            continue;
        // A text element without a type counts as "text", which matches none of the three kinds
        // and is skipped; image labels are texts of this sort.
        const QString type = element.attributes.hasAttribute(TypeAttribute)
            ? element.attributes.value(TypeAttribute).toString()
            : QStringLiteral("text");
        if (type == StartType)
            selection.startString = document.textOf(element);
        else if (type == StopType)
            selection.stopString = document.textOf(element);
        else if (type == DelimiterType)
            selection.separatorString = document.textOf(element);
    }
    return selection;
}

QString readDecimalSeparator(const FormatDocument& document)
{
    static const QString attribute = QStringLiteral("decimalseparator");
    // Only value and coordinate elements are searched, so a decimalseparator on any other element
    // is ignored.
    const QList<QString>& values = selectableElements();
    for (const FormatDocument::Element& element : document.elements())
        if (values.contains(element.name) && element.attributes.hasAttribute(attribute))
            return element.attributes.value(attribute).toString();
    return QString();
}

} // namespace pisetup::format
