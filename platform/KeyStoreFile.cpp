/*
 * Keeps a store file of slash-separated keys in memory, with one shared state per absolute path in
 * this process, so every object for that file sees the others' changes at once. Each setValue or
 * remove is applied to the in-memory values and also recorded as pending; sync takes the file
 * lock, reads the file anew, replays the pending changes over it, saves, and only then drops them.
 * A file that cannot be read whole is renamed aside and what could be read is saved in its place,
 * or, when that fails, left alone and not overwritten. Lines the reader cannot parse are carried
 * through each save unchanged.
 */
#include "KeyStoreFile.h"

#include "BoundedFileRead.h"
#include "ExclusiveFileLock.h"
#include "KeyStoreText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Another process holds the lock only while it reads and saves the file.
constexpr int kLockWaitMs = 10000;
// FreeAsideName tries at most this many names; when all exist the unreadable file is not moved and
// is not written.
constexpr int kMaxAsideNames = 1000;

// The name that QSettings locked the same file by, so that versions before
// that saved through it are kept out too.
QString LockFilePath(const QString& path)
{
    return path + QStringLiteral(".lock");
}

// One setValue or remove, kept until a successful sync so that it can be replayed over what
// another process saved meanwhile.
struct Change {
    QString key;
    QString value;
    bool remove = false;
};

// Empty top matches every key. Example: top "a/b" matches "a/b" and "a/b/c" but not "a/bc", which
// only shares the characters.
bool IsAtOrBelow(const QString& key, const QString& top)
{
    return top.isEmpty() || key == top
        || (key.startsWith(top) && key.size() > top.size() && key[top.size()] == QLatin1Char('/'));
}

// Setting touches only its key; removing drops the key with everything below it, from the values
// and from the kept lines.
void Apply(KeyStoreValues& values, const Change& change, std::vector<KeyStoreKeptLine>& kept)
{
    if (!change.remove) {
        values.insert(change.key, change.value);
        return;
    }
    for (auto it = values.begin(); it != values.end();)
        it = IsAtOrBelow(it.key(), change.key) ? values.erase(it) : std::next(it);
    // A kept line of a removed key would read as its value once the readable one is gone.
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&](const KeyStoreKeptLine& line) {
                                  return !line.key.isEmpty() && IsAtOrBelow(line.key, change.key);
                              }),
               kept.end());
}

struct FileReading {
    KeyStoreReading text;
    bool present = false;
    bool whole = true;
    QString problem;
};

FileReading ReadFile(const QString& path)
{
    FileReading reading;
    QByteArray bytes;
    const FileReadResult read = ReadBoundedFile(path, KeyStoreFile::kMaxFileBytes, bytes, &reading.problem);
    // Missing counts as whole with no values; TooLarge and Unreadable make whole false, which
    // leads to setting the file aside.
    reading.present = read != FileReadResult::Missing;
    if (read != FileReadResult::Ok) {
        reading.whole = !reading.present;
        return reading;
    }
    reading.text = ReadKeyStoreText(bytes);
    return reading;
}

// "3, 7, 12" (the first ten).
QString LineNumbers(const std::vector<int>& lines)
{
    QStringList numbers;
    for (const int line : lines)
        if (numbers.size() < 10)
            numbers << QString::number(line);
    return numbers.join(QLatin1String(", "));
}

// Read by every Save in the process; SetSyncToDisk changes it for all stores.
std::atomic<bool> g_syncToDisk{true};

bool Save(const QString& path, const KeyStoreValues& values, const std::vector<KeyStoreKeptLine>& kept)
{
    const QByteArray text = KeyStoreText(values, kept);
    // A file the store could not read back would be set aside at the next start.
    if (text.size() > KeyStoreFile::kMaxFileBytes)
        return false;
    if (!g_syncToDisk) {
        // The same replacement by rename, without waiting for the disk.
        const QString temporary = path + QStringLiteral(".saving");
        QFile file(temporary);
        const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
        file.close();
        return written && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
    }
    QSaveFile file(path);
    // QSaveFile writes a temporary file and only commit replaces the path, so a failed write
    // leaves the old file in place.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

QString FreeAsideName(const QString& path)
{
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        // For "store" the names run "store.unreadable", "store.unreadable-2", up to "-1000"; the
        // first one not taken is used.
        const QString name = path + QStringLiteral(".unreadable") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        if (!QFileInfo::exists(name))
            return name;
    }
    return QString();
}

} // namespace

// One per absolute path within the process; its mutex guards every field below, and each
// KeyStoreFile of that path holds it by shared_ptr.
struct KeyStoreFile::Shared {
    explicit Shared(QString filePath) : path(std::move(filePath)) {}

    // The file as it is now, with this process's unsaved changes on top. A
    // file that cannot be read whole is moved aside and what could be read is
    // saved in its place; when it cannot be moved it stays as it is, and
    // `mayWrite` turns false so that nothing overwrites it. Call with the
    // file lock held when `locked`.
    KeyStoreValues Read(bool locked, bool& mayWrite)
    {
        FileReading reading = ReadFile(path);
        mayWrite = true;
        if (!reading.whole) {
            // With the lock held, the file is set aside at once; otherwise the lock is taken here,
            // and a file still not whole after the second read is set aside under it.
            if (locked)
                mayWrite = SetAside(reading);
            else {
                ExclusiveFileLock lock(LockFilePath(path));
                if (lock.Acquire(kLockWaitMs) == 0) {
                    reading = ReadFile(path); // another process may have mended it meanwhile
                    mayWrite = reading.whole || SetAside(reading);
                } else {
                    // Without the lock the file is neither moved nor written.
                    mayWrite = false;
                    qWarning("The key store %s cannot be read whole (%s) and is left as it is.", qPrintable(path),
                             qPrintable(reading.problem));
                }
            }
        }
        // Lines that cannot be read stay in the file as they stand.
        kept = reading.text.keptLines;
        // Warned once per shared state, though every Read meets the same lines again.
        if (!reading.text.Whole() && !warnedOfKeptLines) {
            warnedOfKeptLines = true;
            qWarning("The key store %s has lines that cannot be read (line %s); they are kept unchanged.",
                     qPrintable(path), qPrintable(LineNumbers(reading.text.unreadableLines)));
        }
        KeyStoreValues values = reading.text.values;
        // Replaying the pending changes over the fresh values keeps this process's unsaved changes
        // on top of what others saved.
        for (const Change& change : pending)
            Apply(values, change, kept);
        return values;
    }

    bool SetAside(const FileReading& reading)
    {
        const QString aside = FreeAsideName(path);
        if (aside.isEmpty() || !QFile::rename(path, aside)) {
            qWarning("The key store %s cannot be read whole (%s) and cannot be moved aside; it is left as it is.",
                     qPrintable(path), qPrintable(reading.problem));
            return false;
        }
        setAside = aside;
        qWarning("The key store %s could not be read whole (%s); it is kept as %s, and the values read from it are "
                 "saved anew.",
                 qPrintable(path), qPrintable(reading.problem), qPrintable(aside));
        // The values and kept lines that were read go into a new file at the path, so the store
        // goes on from them.
        Save(path, reading.text.values, reading.text.keptLines);
        return true;
    }

    const QString path;
    std::mutex mutex;
    KeyStoreValues values;
    std::vector<KeyStoreKeptLine> kept;
    // Every change since the last successful sync, in order; cleared only after a save.
    std::vector<Change> pending;
    QString setAside;
    bool warnedOfKeptLines = false;
};

namespace {

// Guards only the map, and is released before any shared state's mutex is taken.
std::mutex g_sharedMutex;

std::map<QString, std::weak_ptr<KeyStoreFile::Shared>>& SharedByPath()
{
    // Weak entries let a shared state end with the last object of its path; expired entries are
    // pruned at each construction.
    static std::map<QString, std::weak_ptr<KeyStoreFile::Shared>> shared;
    return shared;
}

} // namespace

KeyStoreFile::KeyStoreFile(const QString& filePath)
{
    // Absolute, so a relative and an absolute name of one file share one state.
    const QString path = QFileInfo(filePath).absoluteFilePath();
    {
        std::lock_guard<std::mutex> lock(g_sharedMutex);
        auto& byPath = SharedByPath();
        for (auto it = byPath.begin(); it != byPath.end();)
            it = it->second.expired() ? byPath.erase(it) : std::next(it);
        // operator[] adds an empty entry for a new path, which lock() turns into null.
        std::weak_ptr<Shared>& weak = byPath[path];
        m_shared = weak.lock();
        if (!m_shared) {
            m_shared = std::make_shared<Shared>(path);
            weak = m_shared;
        }
    }
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    bool mayWrite = true;
    // Each new object reads the file again, even when the state existed, so it sees what other
    // processes saved, with pending changes replayed on top.
    m_shared->values = m_shared->Read(false, mayWrite);
}

KeyStoreFile::~KeyStoreFile() = default;

QString KeyStoreFile::fileName() const
{
    return m_shared->path;
}

QString KeyStoreFile::FullKey(const QString& key) const
{
    if (m_group.isEmpty())
        return key;
    // In group "ui", key "size" gives "ui/size" and an empty key gives "ui".
    return key.isEmpty() ? m_group : m_group + QLatin1Char('/') + key;
}

bool KeyStoreFile::contains(const QString& key) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->values.contains(FullKey(key));
}

QVariant KeyStoreFile::value(const QString& key) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto it = m_shared->values.constFind(FullKey(key));
    return it == m_shared->values.cend() ? QVariant() : QVariant(*it);
}

void KeyStoreFile::setValue(const QString& key, const QString& value)
{
    const QString full = FullKey(key);
    // A key that IsStorableKey rejects is dropped without any change to status.
    if (!IsStorableKey(full))
        return;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const Change change{full, value, false};
    Apply(m_shared->values, change, m_shared->kept);
    m_shared->pending.push_back(change);
}

void KeyStoreFile::remove(const QString& key)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    // Removing "ui" also removes "ui/size".
    const Change change{FullKey(key), QString(), true};
    Apply(m_shared->values, change, m_shared->kept);
    m_shared->pending.push_back(change);
}

void KeyStoreFile::beginGroup(const QString& prefix)
{
    m_outerGroups.push_back(m_group);
    // Prefixes nest: beginGroup("a") then beginGroup("b") gives "a/b"; endGroup with no group open
    // does nothing.
    m_group = FullKey(prefix);
}

void KeyStoreFile::endGroup()
{
    if (m_outerGroups.empty())
        return;
    m_group = m_outerGroups.back();
    m_outerGroups.pop_back();
}

QStringList KeyStoreFile::childGroups() const
{
    QStringList groups;
    const QString prefix = m_group.isEmpty() ? QString() : m_group + QLatin1Char('/');
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    // The map is sorted, so all keys of one group lie next to each other and comparing with the
    // last group found is enough. Under "ui/", keys "ui/a/x", "ui/a/y" and "ui/b" give the one
    // group "a".
    for (auto it = m_shared->values.lowerBound(prefix); it != m_shared->values.cend() && it.key().startsWith(prefix);
         ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'), prefix.size());
        if (slash < 0)
            continue;
        const QString group = it.key().mid(prefix.size(), slash - prefix.size());
        if (groups.isEmpty() || groups.back() != group)
            groups << group;
    }
    return groups;
}

QStringList KeyStoreFile::childKeys() const
{
    QStringList keys;
    const QString prefix = m_group.isEmpty() ? QString() : m_group + QLatin1Char('/');
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    // Only keys with no slash after the prefix; with no group these are the top-level keys.
    for (auto it = m_shared->values.lowerBound(prefix); it != m_shared->values.cend() && it.key().startsWith(prefix);
         ++it)
        if (it.key().indexOf(QLatin1Char('/'), prefix.size()) < 0)
            keys << it.key().mid(prefix.size());
    return keys;
}

void KeyStoreFile::sync()
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    // Status belongs to this object and is reset by each call; with nothing pending the result is
    // NoError without touching the lock or the file.
    m_status = QSettings::NoError;
    if (m_shared->pending.empty())
        return;
    ExclusiveFileLock fileLock(LockFilePath(m_shared->path));
    // A lock not got within kLockWaitMs, a file that may not be written or a failed save leave the
    // changes pending for the next sync.
    if (fileLock.Acquire(kLockWaitMs) != 0) {
        m_status = QSettings::AccessError;
        return;
    }
    bool mayWrite = true;
    // Reading again under the lock takes in what other processes saved, so the save does not drop
    // their keys.
    m_shared->values = m_shared->Read(true, mayWrite);
    if (!mayWrite || !Save(m_shared->path, m_shared->values, m_shared->kept)) {
        m_status = QSettings::AccessError;
        return;
    }
    m_shared->pending.clear();
}

QSettings::Status KeyStoreFile::status() const
{
    return m_status;
}

void KeyStoreFile::SetSyncToDisk(bool sync)
{
    g_syncToDisk = sync;
}

// Empty until a file of this path has been set aside.
QString KeyStoreFile::SetAsideFile() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->setAside;
}

} // namespace platform
