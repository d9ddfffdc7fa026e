#include "cRessource.h"

#include "BoundedFileRead.h"
#include "ResourceFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QResource>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace {

constexpr int kBitmapMissing = -10070;
constexpr int kIconMissing = -10071;
constexpr int kCursorMissing = -10072;

// Every library gets a root of its own, so two libraries (or the same file
// loaded twice) never shadow each other's entries.
QString NextRoot()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("/tofra-library-%1").arg(++counter);
}

// The whole library, read once; empty when it is no regular file, cannot be
// read, is larger than any library or fails the check of its structure.
QByteArray ReadCheckedLibrary(const QString& path)
{
    QByteArray bytes;
    if (platform::ReadBoundedFile(path, kMaxResourceFileSize, bytes) != platform::FileReadResult::Ok)
        return {};
    return IsWellFormedResourceFile(bytes) ? bytes : QByteArray();
}

quint16 ResourceNumber(int id)
{
    return static_cast<quint16>(id & 0xFFFF);
}

quint32 PictureKey(cRessource::PictureKind kind, int id)
{
    return static_cast<quint32>(kind) << 16 | ResourceNumber(id);
}

// The text of a table line, unescaped and cut to what a buffer of the
// program holds. Most texts have no escape and are taken in one piece.
QString TextOf(QStringView escaped)
{
    const qsizetype longest = cRessource::kMaxTextLength;
    if (!escaped.contains(QLatin1Char('\\')))
        return escaped.first(std::min(escaped.size(), longest)).toString();
    QString out;
    out.reserve(std::min(escaped.size(), longest));
    for (qsizetype i = 0; i < escaped.size() && out.size() < longest; ++i) {
        if (escaped[i] != QLatin1Char('\\') || i + 1 == escaped.size()) {
            out += escaped[i];
            continue;
        }
        const QChar next = escaped[++i];
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else
            out += next;
    }
    return out;
}

} // namespace

QString cRessource::ProgramLibraryFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lib")) + QLatin1Char('/');
}

cRessource::cRessource(const QString& fileName, bool* failed, const QString& libraryFolder)
{
    const QString folder = libraryFolder.isEmpty() ? ProgramLibraryFolder() : libraryFolder;
    m_filePath = QDir(folder).filePath(fileName);
    const QString root = NextRoot();
    // Registered from the bytes that were checked, so the file cannot change
    // between the check and the use; the bytes live as long as the library.
    m_bytes = ReadCheckedLibrary(m_filePath);
    const bool loaded = !m_bytes.isEmpty()
        && QResource::registerResource(reinterpret_cast<const uchar*>(m_bytes.constData()), root);
    if (!loaded)
        m_bytes.clear();
    if (loaded) {
        m_root = root;
        LoadStrings();
    }
    if (failed)
        *failed = !loaded;
}

// The decoding of a preload: its helpers take the next picture until none
// is left.
struct cRessource::RunningPreload {
    std::vector<PictureRequest> pictures;
    std::vector<QImage> images;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> helpers;
};

cRessource::~cRessource()
{
    // The helpers read the registered library.
    FinishPreload();
    if (IsLoaded())
        QResource::unregisterResource(reinterpret_cast<const uchar*>(m_bytes.constData()), m_root);
}

// The lines are read where they stand in the one decoded table, into a
// table sized once: a language library holds hundreds of texts, and loading
// them is part of the program's start.
void cRessource::LoadStrings()
{
    QFile file(QLatin1Char(':') + m_root + QStringLiteral("/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString all = QString::fromUtf8(file.readAll());
    // No more identifiers than 16 bits can tell apart.
    m_strings.reserve(std::min<qsizetype>(all.count(QLatin1Char('\n')) + 1, 0x10000));
    for (const QStringView line : QStringView(all).tokenize(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.first(tab).toInt(&ok);
        if (!ok || id < 0 || id > 0xFFFF)
            continue;
        m_strings.insert(static_cast<quint16>(id), TextOf(line.sliced(tab + 1)));
    }
}

QString cRessource::GetString(int id) const
{
    return m_strings.value(ResourceNumber(id));
}

QString cRessource::PicturePath(PictureKind kind, int id) const
{
    const char* folder = kind == PictureKind::Bitmap ? "bitmap" : kind == PictureKind::Icon ? "icon" : "cursor";
    return QStringLiteral(":%1/%2/%3.png").arg(m_root, QLatin1String(folder)).arg(ResourceNumber(id));
}

void cRessource::PreloadPictures(const std::vector<PictureRequest>& pictures)
{
    FinishPreload();
    if (!IsLoaded() || pictures.empty())
        return;
    // Images (not pixmaps) may be made on any thread; the registered library
    // is only read.
    m_running = std::make_unique<RunningPreload>();
    RunningPreload& run = *m_running;
    run.pictures = pictures;
    run.images.resize(pictures.size());
    auto decode = [this, &run] {
        for (std::size_t i = run.next++; i < run.pictures.size(); i = run.next++)
            run.images[i].load(PicturePath(run.pictures[i].kind, run.pictures[i].id), "PNG");
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < std::min<std::size_t>(cores, pictures.size()); ++i)
        run.helpers.emplace_back(decode);
}

void cRessource::FinishPreload() const
{
    if (!m_running)
        return;
    for (std::thread& helper : m_running->helpers)
        helper.join();
    for (std::size_t i = 0; i < m_running->pictures.size(); ++i)
        if (!m_running->images[i].isNull())
            m_preloaded.insert(PictureKey(m_running->pictures[i].kind, m_running->pictures[i].id),
                               std::move(m_running->images[i]));
    m_running.reset();
}

QImage cRessource::TakePicture(PictureKind kind, int id) const
{
    FinishPreload();
    QImage image = m_preloaded.take(PictureKey(kind, id));
    if (image.isNull())
        image.load(PicturePath(kind, id), "PNG");
    return image;
}

// Pictures are decoded into an image that becomes the pixmap in place: a
// pixmap loaded from a file copies what it decoded, and keeps a second
// reference in the process's pixmap cache.
int cRessource::GetBitmap(int id, QPixmap& bitmap) const
{
    if (!IsLoaded())
        return kBitmapMissing;
    QImage image = TakePicture(PictureKind::Bitmap, id);
    if (image.isNull())
        return kBitmapMissing;
    bitmap = QPixmap::fromImage(std::move(image));
    return 0;
}

int cRessource::GetIcon(int id, QIcon& icon) const
{
    if (!IsLoaded())
        return kIconMissing;
    QImage image = TakePicture(PictureKind::Icon, id);
    if (image.isNull())
        return kIconMissing;
    icon = QIcon(QPixmap::fromImage(std::move(image)));
    return 0;
}

int cRessource::GetCursor(int id, QCursor& cursor) const
{
    if (!IsLoaded())
        return kCursorMissing;
    QImage image = TakePicture(PictureKind::Cursor, id);
    if (image.isNull())
        return kCursorMissing;
    const int hotX = image.text(QStringLiteral("HotspotX")).toInt();
    const int hotY = image.text(QStringLiteral("HotspotY")).toInt();
    cursor = QCursor(QPixmap::fromImage(std::move(image)), hotX, hotY);
    return 0;
}
