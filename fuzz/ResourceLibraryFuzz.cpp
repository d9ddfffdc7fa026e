// The main program checks a resource library file; one that passes is
// registered with Qt and every entry read, as the program reads its texts and
// pictures.

#include "ResourceFileCheck.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!IsWellFormedResourceFile(file))
        return 0;
    const QString root = QStringLiteral("/fuzz");
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(file.constData()), root))
        return 0;
    QDirIterator entries(QStringLiteral(":/fuzz"), QDir::AllEntries | QDir::Hidden, QDirIterator::Subdirectories);
    int seen = 0;
    while (entries.hasNext() && seen++ < 10000) {
        QFile entry(entries.next());
        if (entry.open(QIODevice::ReadOnly))
            (void)entry.readAll();
    }
    QResource::unregisterResource(reinterpret_cast<const uchar*>(file.constData()), root);
    return 0;
}
