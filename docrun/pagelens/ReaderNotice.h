#pragma once
// What the reader says when no PDF viewer is installed, in the language of
// the help request: German for language 7, English otherwise.

#include <QString>

// The language of the request from the two hexadecimal digits the launcher
// hands on; 0 when there are none.
int ReaderLanguage(const QString& digits);
QString ReaderNotice(int language, const QString& file, const QString& page);
