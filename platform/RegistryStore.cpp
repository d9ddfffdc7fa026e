/*
 * Keeps a tree of keys in one INI file through a KeyStoreFile: each escaped key name is one group
 * level, a key exists when its group holds the marker entry, and its values are entries beside
 * that marker. Every public call checks names before taking the mutex, then resolves the path one
 * name at a time with StoredName, so a name in another letter case reuses the spelling already
 * stored. Each write ends with sync and reports the file's status.
 */
#include "RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// Marks a key that exists, also when it holds no value. Escaped names never
// come out as a bare "_", so it cannot clash with a value of the user's.
const QString kKeyMarker = QStringLiteral("_");

// Only ASCII letters, digits and '-' pass unchanged; '_', '.', '/', spaces and non-ASCII
// characters are all escaped.
bool IsPlainChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
}

QString DefaultFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("tofra/registry.ini"));
}

} // namespace

RegistryStore::RegistryStore() : RegistryStore(DefaultFilePath()) {}

RegistryStore::RegistryStore(const QString& filePath)
    : m_file(std::make_unique<KeyStoreFile>(filePath))
{
    // Creates the file's folder up front so that the first save has somewhere to go.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
}

RegistryStore::~RegistryStore() = default;

QString RegistryStore::FilePath() const
{
    return m_file->fileName();
}

QString RegistryStore::SetAsideFile() const
{
    return m_file->SetAsideFile();
}

QString RegistryStore::EscapeName(const QString& name)
{
    QString out;
    out.reserve(name.size() * 2);
    for (const QChar c : name) {
        if (IsPlainChar(c)) {
            out += c;
            continue;
        }
        // Each UTF-8 byte becomes "_" and two upper-case hex digits: '/' gives "_2F", '_' gives
        // "_5F" and 'é' gives "_C3_A9", so "a/b" is stored as "a_2Fb".
        const QByteArray bytes = QString(c).toUtf8();
        for (const char b : bytes)
            out += QStringLiteral("_%1").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString RegistryStore::UnescapeName(const QString& escaped)
{
    QByteArray bytes;
    for (int i = 0; i < escaped.size(); ++i) {
        // An escape needs two characters after the '_'; when they are missing or not hex, as in
        // "_ZZ", the '_' is kept as a literal character.
        if (escaped[i] == QLatin1Char('_') && i + 2 < escaped.size()) {
            bool ok = false;
            const int value = escaped.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                bytes += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        bytes += escaped[i].toLatin1();
    }
    // Bytes are gathered first and decoded together, so a multi-byte escape such as "_C3_A9" comes
    // back as the single character 'é'.
    return QString::fromUtf8(bytes);
}

bool RegistryStore::IsValidName(const QString& name)
{
    // Only the empty name is refused; any other text, even "..", becomes one level once escaped.
    return !name.isEmpty();
}

bool RegistryStore::IsValidKey(const RegistryKey& key) const
{
    for (const QString& name : key)
        if (!IsValidName(name))
            return false;
    return true;
}

QString RegistryStore::StoredName(const QString& parentPath, const QString& name, bool key) const
{
    const QString escaped = EscapeName(name);
    // Stored in the spelling asked for: found without listing every sibling
    // (a key is there when its marker is).
    const QString exact = parentPath.isEmpty() ? escaped : parentPath + QLatin1Char('/') + escaped;
    // A key is looked up through its marker entry and a value through its own entry.
    if (m_file->contains(key ? exact + QLatin1Char('/') + kKeyMarker : exact))
        return escaped;
    // beginGroup changes the group state shared on m_file, so it is paired with endGroup and runs
    // under the caller's lock.
    if (!parentPath.isEmpty())
        m_file->beginGroup(parentPath);
    const QStringList children = key ? m_file->childGroups() : m_file->childKeys();
    if (!parentPath.isEmpty())
        m_file->endGroup();
    if (children.contains(escaped))
        return escaped;
    // Case-insensitive match on the unescaped names: with "Line_20A" stored, asking for "LINE A"
    // escapes to "LINE_20A", misses both exact checks and returns "Line_20A".
    for (const QString& child : children)
        if (child != kKeyMarker && UnescapeName(child).compare(name, Qt::CaseInsensitive) == 0)
            return child;
    // Nothing matched, so a new entry is written in the escaped spelling as given.
    return escaped;
}

QString RegistryStore::GroupPath(const RegistryKey& key) const
{
    QString path;
    for (const QString& name : key) {
        // Each level is resolved below the parent's stored spelling: with "Software" stored,
        // {"SOFTWARE", "x"} gives "Software/x".
        const QString stored = StoredName(path, name, true);
        path = path.isEmpty() ? stored : path + QLatin1Char('/') + stored;
    }
    return path;
}

QString RegistryStore::ValuePath(const RegistryKey& key, const QString& name) const
{
    const QString group = GroupPath(key);
    return group + QLatin1Char('/') + StoredName(group, name, false);
}

bool RegistryStore::KeyExistsLocked(const RegistryKey& key) const
{
    // The empty key is the root; it always exists and never has a marker.
    if (key.isEmpty())
        return true;
    return m_file->contains(GroupPath(key) + QLatin1Char('/') + kKeyMarker);
}

bool RegistryStore::KeyExists(const RegistryKey& key) const
{
    if (!IsValidKey(key))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return KeyExistsLocked(key);
}

bool RegistryStore::CreateKey(const RegistryKey& key)
{
    if (!IsValidKey(key))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    bool changed = false;
    // Parents come first, so for {"a", "b", "c"} markers are added for a, a/b and a/b/c where
    // missing.
    for (int depth = 1; depth <= key.size(); ++depth) {
        const RegistryKey part = key.mid(0, depth);
        if (!KeyExistsLocked(part)) {
            m_file->setValue(GroupPath(part) + QLatin1Char('/') + kKeyMarker, QString());
            changed = true;
        }
    }
    // Nothing is saved when every level existed; the status still reports any earlier file
    // failure.
    if (changed)
        m_file->sync();
    return m_file->status() == QSettings::NoError;
}

bool RegistryStore::DeleteKey(const RegistryKey& key)
{
    // The root cannot be deleted.
    if (key.isEmpty() || !IsValidKey(key))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!KeyExistsLocked(key))
        return false;
    // Removing the group drops its marker, values and subkeys together.
    m_file->remove(GroupPath(key));
    m_file->sync();
    return m_file->status() == QSettings::NoError;
}

QStringList RegistryStore::SubKeyNames(const RegistryKey& key) const
{
    QStringList names;
    if (!IsValidKey(key))
        return names;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!KeyExistsLocked(key))
        return names;
    m_file->beginGroup(GroupPath(key));
    // Names come back unescaped, in the spelling first stored.
    for (const QString& group : m_file->childGroups())
        names << UnescapeName(group);
    m_file->endGroup();
    return names;
}

QStringList RegistryStore::ValueNames(const RegistryKey& key) const
{
    QStringList names;
    if (!IsValidKey(key))
        return names;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!KeyExistsLocked(key))
        return names;
    m_file->beginGroup(GroupPath(key));
    for (const QString& value : m_file->childKeys())
        if (value != kKeyMarker)
            names << UnescapeName(value);
    m_file->endGroup();
    return names;
}

bool RegistryStore::ValueExists(const RegistryKey& key, const QString& name) const
{
    if (!IsValidKey(key) || !IsValidName(name))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A value under a group that has no marker does not count.
    return KeyExistsLocked(key) && m_file->contains(ValuePath(key, name));
}

QString RegistryStore::ReadString(const RegistryKey& key, const QString& name) const
{
    if (!IsValidKey(key) || !IsValidName(name))
        return QString();
    std::lock_guard<std::mutex> lock(m_mutex);
    // No key check: a missing key or value yields an invalid variant, which reads as the empty
    // text.
    return m_file->value(ValuePath(key, name)).toString();
}

bool RegistryStore::WriteString(const RegistryKey& key, const QString& name, const QString& value)
{
    if (!IsValidKey(key) || !IsValidName(name))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // WriteString never creates a key; WriteKey does.
    if (!KeyExistsLocked(key))
        return false;
    const QString path = ValuePath(key, name);
    // The value already stored: nothing to save (a start writes its
    // defaults and the language every time).
    if (m_file->contains(path) && m_file->value(path).toString() == value)
        return m_file->status() == QSettings::NoError;
    m_file->setValue(path, value);
    m_file->sync();
    return m_file->status() == QSettings::NoError;
}

bool RegistryStore::WriteKey(const RegistryKey& key, const QList<std::pair<QString, QString>>& values)
{
    if (key.isEmpty() || !IsValidKey(key))
        return false;
    // Every name is checked before anything is written, so one bad name leaves the file untouched.
    for (const auto& value : values)
        if (!IsValidName(value.first))
            return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int depth = 1; depth <= key.size(); ++depth) {
        const RegistryKey part = key.mid(0, depth);
        if (!KeyExistsLocked(part))
            m_file->setValue(GroupPath(part) + QLatin1Char('/') + kKeyMarker, QString());
    }
    for (const auto& value : values)
        m_file->setValue(ValuePath(key, value.first), value.second);
    // Markers and values are saved in a single sync.
    m_file->sync();
    return m_file->status() == QSettings::NoError;
}

bool RegistryStore::DeleteValue(const RegistryKey& key, const QString& name)
{
    if (!IsValidKey(key) || !IsValidName(name))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString path = ValuePath(key, name);
    // A missing value gives false without touching the file.
    if (!m_file->contains(path))
        return false;
    m_file->remove(path);
    m_file->sync();
    return m_file->status() == QSettings::NoError;
}

} // namespace platform
