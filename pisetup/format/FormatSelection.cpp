/*
 * Holds the fixed list of the ten selectable names and the default selection built from it. Two
 * selections are equal only when both maps and all three texts match.
 */
#include "FormatSelection.h"

#include "FormatElementNames.h"

namespace pisetup::format {

const QList<QString>& selectableElements()
{
    // This function-local static is built on the first call and returned by reference, so every
    // caller shares one list.
    static const QList<QString> names{ProcVal, ProcValMin, ProcValMax, ConfigId, RoiCount,
                                      RoiProcVal, RoiLeft, RoiRight, RoiTop, RoiBottom};
    return names;
}

FormatSelection FormatSelection::empty()
{
    FormatSelection selection;
    for (const QString& name : selectableElements())
        selection.elements.insert(name, false);
    selection.images.insert(GreyImage, 0);
    selection.images.insert(DistanceImage, 0);
    return selection;
}

bool FormatSelection::operator==(const FormatSelection& other) const
{
    return elements == other.elements && images == other.images && startString == other.startString
        && stopString == other.stopString && separatorString == other.separatorString;
}

} // namespace pisetup::format
