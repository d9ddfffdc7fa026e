#pragma once
// The key store's file: flat keys ("a/b/c") holding plain texts, with the few
// calls of QSettings that the store makes, but none of its typed values.
//
// - Reading is bounded: a file larger than the store can ever write (or one
//   that cannot be opened) cannot be read whole. It is renamed aside (never
//   overwritten), a warning names it, and the store goes on with a fresh
//   file.
// - A line that is no plain text value is kept as it stands: the readable
//   values are used, every save writes the kept lines back unchanged, and
//   one warning names them.
// - Every sync rereads the file under a lock, applies this process's changes
//   and saves through a temporary file and a rename, so another process's
//   values are kept and a crash never leaves half a file.
// - Objects of one file in one process share what they hold, so a change made
//   through one is seen through the others at once.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform {

class KeyStoreFile {
public:
    // More than the store ever holds (hundreds of bookmarks are a few hundred
    // kilobytes), small enough that reading it is harmless.
    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

    explicit KeyStoreFile(const QString& filePath);
    ~KeyStoreFile();

    KeyStoreFile(const KeyStoreFile&) = delete;
    KeyStoreFile& operator=(const KeyStoreFile&) = delete;

    QString fileName() const;
    bool contains(const QString& key) const;
    // The text as a QVariant, an invalid one for a missing key.
    QVariant value(const QString& key) const;
    // Ignored for a key the file cannot hold (see IsStorableKey).
    void setValue(const QString& key, const QString& value);
    // The key and every key below it.
    void remove(const QString& key);
    void beginGroup(const QString& prefix);
    void endGroup();
    QStringList childGroups() const;
    QStringList childKeys() const;
    // Saves the changes; status() tells whether that worked.
    void sync();
    QSettings::Status status() const;

    // Where a file that could not be read whole was moved; empty when none.
    QString SetAsideFile() const;

    // Saves wait for the disk (the default). Only a harness that saves
    // thousands of throwaway files a second turns this off, for the whole
    // process.
    static void SetSyncToDisk(bool sync);

    // What the objects of one file hold together (defined with the file code).
    struct Shared;

private:
    QString FullKey(const QString& key) const;

    std::shared_ptr<Shared> m_shared;
    QString m_group;
    std::vector<QString> m_outerGroups;
    QSettings::Status m_status = QSettings::NoError;
};

} // namespace platform
