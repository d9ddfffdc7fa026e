#pragma once
// A tree of keys holding string values, in the current user's configuration
// folder: what the programs would keep in the registry.
//
// A key is a list of names from the root ("Software", "velbor zodadedivu", ...).
// Every name is escaped before it reaches the file, so a name that comes from
// a user, a sensor or the network ("a/b", "..", " x") is one key and can never
// reach another one. An empty name is refused. Every write is saved at once,
// through a temporary file and a rename, so a crash never leaves half a file.
// Key and value names match without regard to letter case, as in the
// registry: "Line A" and "LINE A" are one key, stored as first written.
// Values are plain texts; a file that cannot be read whole is kept aside
// (KeyStoreFile.h).

#include "KeyStoreFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <utility>

namespace platform {

using RegistryKey = QStringList;

class RegistryStore {
public:
    // The store in the user's configuration folder.
    RegistryStore();
    // The store in the given INI file (tests).
    explicit RegistryStore(const QString& filePath);
    ~RegistryStore();

    QString FilePath() const;
    // Where a file that could not be read whole was moved; empty when none.
    QString SetAsideFile() const;

    bool KeyExists(const RegistryKey& key) const;
    // Creates the key and its missing parents; true when it exists afterwards.
    bool CreateKey(const RegistryKey& key);
    // Deletes the key with its values and subkeys; false when it did not exist.
    bool DeleteKey(const RegistryKey& key);
    QStringList SubKeyNames(const RegistryKey& key) const;
    QStringList ValueNames(const RegistryKey& key) const;

    bool ValueExists(const RegistryKey& key, const QString& name) const;
    // A missing value reads as the empty text.
    QString ReadString(const RegistryKey& key, const QString& name) const;
    // Fails when the key does not exist or a name is invalid. Writing the
    // value that is stored already leaves the file as it is.
    bool WriteString(const RegistryKey& key, const QString& name, const QString& value);
    bool DeleteValue(const RegistryKey& key, const QString& name);
    // Creates the key (and its missing parents) and writes every value in one
    // save, so a crash leaves either all of them or none.
    bool WriteKey(const RegistryKey& key, const QList<std::pair<QString, QString>>& values);

    static QString EscapeName(const QString& name);
    static QString UnescapeName(const QString& escaped);
    static bool IsValidName(const QString& name);

private:
    bool IsValidKey(const RegistryKey& key) const;
    // The stored spelling of a name below parentPath (a key or a value name),
    // or the escaped name when none is stored yet. Callers hold the lock.
    QString StoredName(const QString& parentPath, const QString& name, bool key) const;
    QString GroupPath(const RegistryKey& key) const;
    QString ValuePath(const RegistryKey& key, const QString& name) const;
    bool KeyExistsLocked(const RegistryKey& key) const;

    mutable std::mutex m_mutex;
    std::unique_ptr<KeyStoreFile> m_file;
};

} // namespace platform
