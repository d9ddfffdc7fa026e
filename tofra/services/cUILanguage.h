#pragma once
// The table of user-interface languages: which language libraries lie in the
// library folder, their display names, and which one is selected.
//
// A language library is named by the six-character prefix (default text
// 20053), the language identifier as two hexadecimal digits and ".dll", for
// example VQSlng09.dll; identifiers 1 to 255 are valid, 9 is English.

#include <QString>

#include <array>
#include <cstdint>

class cRegistry;
class cRessource;

struct T_UserLanguage {
    QString name;
    std::uint8_t available = 0;
    std::uint8_t selected = 0;
};

class cUILanguage {
public:
    static constexpr int kEntryCount = 256;

    cUILanguage();

    // Where ScanLanguageLibraries looks, with a trailing separator.
    void SetLibraryFolder(const QString& folder) { m_libraryFolder = folder; }
    // The file-name prefix of the language libraries (default text 20053).
    void SetLibraryPrefix(const QString& prefix) { m_prefix = prefix; }
    // Where SelectLanguage stores the choice (Common\UserLanguage).
    void SetRegistry(cRegistry* registry) { m_registry = registry; }
    // The current language library, which LoadLanguageNames reads.
    void SetLanguageLibrary(const cRessource* library) { m_library = library; }

    // 0; -10010 when no file matches; -10002 when the folder does not exist.
    int ScanLanguageLibraries();
    // Entry i's name := text i of the current language library, i = 1 to 254.
    void LoadLanguageNames();
    // 0; -10012 when id is outside 1 to 255 (nothing changes); -1 when the
    // choice could not be stored in the registry (it is selected all the same).
    int SelectLanguage(int id);
    // The first selected entry from 0 upwards; 0 when none is selected.
    int SelectedLanguage() const;
    bool IsAvailable(int id) const;

    // Entry id (0 to 255).
    const T_UserLanguage& Entry(int id) const { return m_entries.at(static_cast<std::size_t>(id)); }

    // prefix + two upper-case hexadecimal digits + ".dll".
    static QString LibraryFileName(const QString& prefix, int id);

private:
    std::array<T_UserLanguage, kEntryCount> m_entries;
    QString m_libraryFolder;
    QString m_prefix;
    cRegistry* m_registry = nullptr;
    const cRessource* m_library = nullptr;
};
