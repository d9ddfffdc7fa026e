// The main program reads a resource library file as it loads one, from a
// temporary folder; one that passes its check is registered with Qt and
// every entry read, as the program reads its texts and pictures.

#include "ResourceFileCheck.h"
#include "ScratchFolder.h"
#include "cRessource.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Folder {
    ScratchFolder dir{QStringLiteral("resource_library")};
    const QString name = QStringLiteral("VQScmndef.dll");
    const QString libraryFolder = dir.Path() + QLatin1Char('/');
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Folder folder;
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile written(folder.libraryFolder + folder.name);
    if (!written.open(QIODevice::WriteOnly | QIODevice::Truncate) || written.write(file) != file.size())
        std::abort();
    written.close();
    {
        bool failed = true;
        const cRessource library(folder.name, &failed, folder.libraryFolder);
        if (!failed && !IsWellFormedResourceFile(file))
            std::abort(); // only the checked bytes of the file are loaded
        for (const int id : {1, 20010, 20053, 65536 - 7002, 0xFFFF})
            if (library.GetString(id).size() > cRessource::kMaxTextLength)
                std::abort();
    }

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
