#pragma once
// Finds the resource identifiers that the program's sources use, in the
// forms documented in cRessource.h.

#include <QMap>
#include <QSet>
#include <QString>

enum class IdentifierLibrary { Language, Default, Bitmap, Icon, Cursor };

// Identifier -> the places ("file:line") that use it, per library. Result
// codes are reported as Language identifiers under 65536 + code.
using IdentifierUses = QMap<IdentifierLibrary, QMap<int, QStringList>>;

void ScanSource(const QString& text, const QString& fileName, IdentifierUses& uses);
// Every .h and .cpp file below folder.
IdentifierUses ScanFolder(const QString& folder);
