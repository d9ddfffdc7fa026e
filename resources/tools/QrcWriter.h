#pragma once
// The resource collection file that rcc turns into one library: every file
// below the staging folder, under its path relative to that folder.

#include <QString>

namespace resgen {

bool WriteQrc(const QString& stagingFolder, const QString& qrcPath, QString& error);

} // namespace resgen
