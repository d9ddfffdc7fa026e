#pragma once
// Reads a whole regular file of at most a given size, in memory of the
// file's own size: a file above the limit is refused before anything is
// read, so no buffer of the limit's size is ever asked for.

#include <QByteArray>
#include <QString>

namespace platform {

enum class FileReadResult {
    Ok,
    Missing,    // no file of that name
    TooLarge,   // larger than the limit; nothing was read
    Unreadable, // not a regular file, or it cannot be opened or read
};

// bytes := the file's content for Ok, empty otherwise; problem (may be null)
// := what went wrong, in words for a log line.
FileReadResult ReadBoundedFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* problem = nullptr);

} // namespace platform
