#include "BoundedFileRead.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

FileReadResult ReadBoundedFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* problem)
{
    bytes.clear();
    const auto fail = [problem](FileReadResult result, const QString& why) {
        if (problem)
            *problem = why;
        return result;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(FileReadResult::Missing, QStringLiteral("missing"));
    if (!info.isFile())
        return fail(FileReadResult::Unreadable, QStringLiteral("no regular file"));
    QFile file(path);
    // Read straight into the bytes: a buffer of the device's own would only
    // be one more copy of a file that is read whole once.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(FileReadResult::Unreadable, file.errorString());
    // The size of the file opened, not of the name looked at before.
    const qint64 size = file.size();
    if (size > maxBytes)
        return fail(FileReadResult::TooLarge, QStringLiteral("larger than %1 bytes").arg(maxBytes));
    bytes.resize(size);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n < 0) {
            bytes.clear();
            return fail(FileReadResult::Unreadable, file.errorString());
        }
        if (n == 0)
            break; // the file was cut meanwhile: what is there
        got += n;
    }
    bytes.truncate(got);
    return FileReadResult::Ok;
}

} // namespace platform
