#pragma once
// The main program's settings and connection bookmarks, kept in the user's
// registry store below "Software" / "velbor zodadedivu" / program key name:
//   Common       the settings (all texts)
//   Grafics      the colours of the views
//   Connections  one subkey per bookmark
// Bookmark names come from users, sensors and the network; the store escapes
// them, so no name can reach another key, and refuses an empty one. Every
// write reaches the disk at once and atomically, so bookmarks survive a
// restart and a crash during a write.
//
// Results as the callers expect them: -1 (or the text "-1") when a key cannot
// be opened; keys are opened without creating them, except by CreateDefaults,
// WriteConnection and WriteDefaultConnection.

#include "RegistryStore.h"
#include "T_AppRecords.h"
#include "T_Bookmark.h"

#include <QString>
#include <QStringList>

#include <memory>

class cRegistry {
public:
    // The store in the user's configuration folder.
    cRegistry();
    // The store in the given file (tests); empty: the user's configuration folder.
    explicit cRegistry(const QString& storeFile);
    ~cRegistry();

    cRegistry(const cRegistry&) = delete;
    cRegistry& operator=(const cRegistry&) = delete;

    // Copies the application definitions; KeyName := entry 4 + " " + entry 1.
    int SetAppDefs(const T_ProgAppDefs& appDefs);
    void SetDefaultRecords(const T_Bookmark& defaultConnection, const T_DefaultGrafics& defaultGrafics);
    QString KeyName() const { return m_keyName; }

    // Creates the three keys and every missing or empty value with its default.
    int CreateDefaults();
    bool IsFirstStart() const;

    int ReadUserLanguage() const;
    QString ReadLastConnection() const;
    int WriteLastConnection(const QString& name);
    int WriteShowHint(bool show);
    int WriteUserLanguage(int id);

    int WriteConnection(const T_Bookmark& bookmark, bool overwrite);
    int WriteDefaultConnection();
    int ListConnections(QStringList& names) const;
    int ConnectionCount() const;
    // Fills every entry but the video port, which stays as it was.
    int ReadConnection(const QString& name, T_Bookmark& bookmark) const;
    int DeleteConnection(const QString& name);
    QString ReadConnectionValue(const QString& connection, const QString& valueName) const;
    int ConnectionExists(const QString& name) const;

    QString ReadGraficsValue(const QString& valueName) const;
    QString ReadCommonValue(const QString& valueName) const;

    // The file behind the store.
    QString StoreFile() const;
    // Where a store file that could not be read whole was moved; empty when none.
    QString UnreadableStoreKeptAs() const;

private:
    platform::RegistryKey ProgramKey() const;
    platform::RegistryKey SubKey(const QString& name) const;
    platform::RegistryKey ConnectionKey(const QString& name) const;
    bool WriteIfMissing(const platform::RegistryKey& key, const QString& name, const QString& value);
    int WriteCommon(const QString& name, const QString& value);
    QString ReadValue(const platform::RegistryKey& key, const QString& name) const;

    std::unique_ptr<platform::RegistryStore> m_store;
    QString m_keyName;
    T_ProgAppDefs m_appDefs;
    T_Bookmark m_defaultConnection;
    T_DefaultGrafics m_defaultGrafics;
};
