#pragma once
// What a format definition says, in the editor's terms: which value elements
// are present, the picture format of each image and the three texts.

#include <QMap>
#include <QString>

namespace pisetup::format {

struct FormatSelection {
    // Keys: the ten value and coordinate element names.
    QMap<QString, bool> elements;
    // Keys: "grey_image" and "cartesian_z_image"; values are ImageFormatCode.
    QMap<QString, int> images;
    QString startString;
    QString stopString;
    QString separatorString;

    // Every value element unselected, both images deactivated, empty texts.
    static FormatSelection empty();
    bool operator==(const FormatSelection& other) const;
};

// The ten keys of the element selection, in the order of the output.
const QList<QString>& selectableElements();

} // namespace pisetup::format
