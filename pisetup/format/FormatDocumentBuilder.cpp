/*
 * Assembles the output definition as a FormatXmlElement tree under the written root, then
 * serialises it. build fixes the order: start text, the five plain values, the per-region group,
 * stop text, then the two images. Each writer checks the selection and writes nothing for what is
 * unselected. The builder keeps references to the caller's selection and attributes, so both must
 * outlive it.
 */
#include "FormatDocumentBuilder.h"

#include "FormatElementNames.h"
#include "ImageFormat.h"

namespace pisetup::format {

namespace {
// Attributes are applied in list order.
void setAttributes(FormatXmlElement& element, const AttributeList& attributes)
{
    for (const auto& [name, value] : attributes)
        element.setAttribute(name, value);
}
} // namespace

FormatDocumentBuilder::FormatDocumentBuilder(const FormatSelection& selection, const NumberAttributes& attributes,
                                             bool binaryMode)
    : selection(selection), attributes(attributes), binaryMode(binaryMode), root(RootWritten)
{
}

QString FormatDocumentBuilder::build()
{
    FormatXmlElement& format = root.appendChild(Format);
    if (!selection.startString.isEmpty())
        writeTextElement(format, selection.startString, StartType);
    writeValueElement(format, ProcVal, true);
    writeValueElement(format, ProcValMin, true);
    writeValueElement(format, ProcValMax, true);
    writeValueElement(format, ConfigId, true);
    // This must follow writeValueElement, because it looks up the element just appended and
    // overwrites its width.
    narrowCountWidth(format, ConfigId);
    writeValueElement(format, RoiCount, true);
    narrowCountWidth(format, RoiCount);
    writeRoiValueElement(format, RoiProcVal, true);
    writeRoiCoordinates(format);
    if (!selection.stopString.isEmpty())
        writeTextElement(format, selection.stopString, StopType);
    writeImageEntry(format, GreyImage, QStringLiteral("_grey"));
    writeImageEntry(format, DistanceImage, QStringLiteral("_dist"));
    return serializeFormatDocument(root);
}

void FormatDocumentBuilder::narrowCountWidth(FormatXmlElement& format, const QString& name)
{
    // Only where a width is written at all: before the first settings record
    // the elements go out without attributes.
    if (binaryMode)
        return;
    FormatXmlElement* element = format.firstChild(name);
    if (!element)
        return;
    // Only an element that already has a width is changed, so an empty attribute list adds
    // nothing. For example, the ASCII list gives config_id a width of 10, which is narrowed here
    // to 3.
    for (const auto& attribute : element->attributes())
        if (attribute.first == QLatin1String("width")) {
            element->setAttribute(QStringLiteral("width"), QStringLiteral("3"));
            return;
        }
}

void FormatDocumentBuilder::writeTextElement(FormatXmlElement& parent, const QString& text, const QString& type)
{
    FormatXmlElement& element = parent.appendChild(Text);
    // Image labels pass an empty type, so their text element carries no type attribute.
    if (!type.isEmpty())
        element.setAttribute(TypeAttribute, type);
    element.setText(text);
}

void FormatDocumentBuilder::writeSeparator(FormatXmlElement& parent)
{
    // An empty separator writes nothing, so the values then follow each other directly.
    if (!selection.separatorString.isEmpty())
        writeTextElement(parent, selection.separatorString, DelimiterType);
}

void FormatDocumentBuilder::writeValueElement(FormatXmlElement& parent, const QString& name, bool withSeparator)
{
    // value() on a missing key gives false, so a name absent from the selection counts as
    // unselected.
    if (!selection.elements.value(name))
        return;
    setAttributes(parent.appendChild(name), attributes.values);
    if (withSeparator)
        writeSeparator(parent);
}

FormatXmlElement* FormatDocumentBuilder::existingRoiList() const
{
    FormatXmlElement* format = root.firstChild(Format);
    return format ? format->firstChild(RoiList) : nullptr;
}

void FormatDocumentBuilder::writeRoiValueElement(FormatXmlElement& parent, const QString& name, bool withSeparator)
{
    if (!selection.elements.value(name))
        return;
    FormatXmlElement* roiList = existingRoiList();
    // A roilist already under "format" is reused. Otherwise a new one is owned here and moved into
    // the parent once its child is added. Because this runs before writeRoiCoordinates, the
    // coordinates then find the same roilist through existingRoiList.
    std::unique_ptr<FormatXmlElement> created;
    if (!roiList) {
        created = std::make_unique<FormatXmlElement>(RoiList);
        roiList = created.get();
    }
    setAttributes(roiList->appendChild(name), attributes.values);
    if (withSeparator)
        writeSeparator(*roiList);
    if (created)
        parent.appendChild(std::move(created));
}

void FormatDocumentBuilder::writeRoiCoordinates(FormatXmlElement& parent)
{
    if (!selection.elements.value(RoiLeft))
        return;
    FormatXmlElement* roiList = existingRoiList();
    if (!roiList)
        roiList = &parent.appendChild(RoiList);
    // All four coordinates are written whenever roileft is selected, matching the widget's single
    // check box for the four.
    for (const QString& name : {QString(RoiLeft), QString(RoiRight), QString(RoiTop), QString(RoiBottom)})
        setAttributes(roiList->appendChild(name), attributes.coordinates);
    // One separator follows the four coordinates as a group, not one after each coordinate.
    writeSeparator(*roiList);
}

void FormatDocumentBuilder::writeImageEntry(FormatXmlElement& parent, const QString& name, const QString& labelSuffix)
{
    const int code = selection.images.value(name);
    // For example, if imageFormatName gives "float" for the grey code, a text "FLOAT_GREY" is
    // written, followed by grey_image with imageformat "float".
    if (code == Deactivated)
        return;
    const QString formatName = imageFormatName(code);
    writeTextElement(parent, (formatName + labelSuffix).toUpper(), QString());
    parent.appendChild(name).setAttribute(ImageFormatAttribute, formatName);
}

} // namespace pisetup::format
