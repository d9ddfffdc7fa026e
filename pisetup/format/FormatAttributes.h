#pragma once
// The number attributes written on value and coordinate elements: one set for
// ASCII output, one for binary output (EtherNet/IP). The order of a list is
// the order of the attributes in the written tag.

#include <QList>
#include <QPair>
#include <QString>

namespace pisetup::format {

using AttributeList = QList<QPair<QString, QString>>;

struct NumberAttributes {
    AttributeList values;
    AttributeList coordinates;
};

// decimalSeparator: the one the values are written with.
NumberAttributes asciiAttributes(const QString& decimalSeparator = QStringLiteral(","));
NumberAttributes binaryAttributes();

} // namespace pisetup::format
