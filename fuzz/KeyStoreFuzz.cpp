// The key store reads its file; what it keeps it writes back in a form that
// gives the same values, with every line it could not read unchanged. Once
// as text, once through the store's own file in a temporary folder, saved
// as the program saves it (only without waiting for the disk).

#include "KeyStoreFile.h"
#include "KeyStoreText.h"
#include "ScratchFolder.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

std::vector<QByteArray> KeptTexts(const platform::KeyStoreReading& reading)
{
    std::vector<QByteArray> texts;
    for (const platform::KeyStoreKeptLine& line : reading.keptLines)
        texts.push_back(line.text);
    return texts;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Folder {
    Folder() { platform::KeyStoreFile::SetSyncToDisk(false); }
    ScratchFolder dir{QStringLiteral("key_store")};
    const QString path = dir.FilePath(QStringLiteral("registry.ini"));
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Folder folder;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const platform::KeyStoreReading reading = platform::ReadKeyStoreText(input);
    const platform::KeyStoreReading again =
        platform::ReadKeyStoreText(platform::KeyStoreText(reading.values, reading.keptLines));
    if (again.values != reading.values || KeptTexts(again) != KeptTexts(reading))
        std::abort();

    QFile file(folder.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        std::abort();
    file.close();
    const QString added = QStringLiteral("Fuzz/added");
    {
        platform::KeyStoreFile store(folder.path);
        if (!store.SetAsideFile().isEmpty())
            std::abort(); // nothing this small is set aside
        store.setValue(added, QStringLiteral("x"));
        store.sync();
        if (store.status() != QSettings::NoError)
            std::abort();
    }
    const platform::KeyStoreReading saved = platform::ReadKeyStoreText(Contents(folder.path));
    platform::KeyStoreValues expected = reading.values;
    expected.insert(added, QStringLiteral("x"));
    if (saved.values != expected || KeptTexts(saved) != KeptTexts(reading))
        std::abort();
    return 0;
}
