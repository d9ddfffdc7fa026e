/*
 * Keeps a table of 256 user-interface language entries, with three fields each: whether a library
 * file was found, a display name and whether it is selected. ScanLanguageLibraries marks entries
 * from the file names in the library folder. LoadLanguageNames fills names from the current
 * language library. SelectLanguage stores the choice through the registry. The setters must be
 * called first, because the scan and the load read the folder, prefix and library they set.
 */
#include "cUILanguage.h"

#include "cMisc.h"
#include "cRegistry.h"
#include "cRessource.h"

#include <QDir>

namespace {

constexpr int kFolderMissing = -10002;
constexpr int kNoLanguageLibrary = -10010;
constexpr int kInvalidLanguage = -10012;
constexpr int kLibraryNameLength = 12;
constexpr int kFirstNameId = 1;
constexpr int kLastNameId = 254;

bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Characters 7 and 8 of the name as a hexadecimal number; a pair that is
// no hexadecimal number gives 0.
int IdentifierOf(const QString& fileName)
{
    const QString pair = fileName.mid(6, 2);
    if (pair.size() != 2 || !IsHexDigit(pair[0]) || !IsHexDigit(pair[1]))
        return 0;
    // "VQSlng09.dll" gives the pair "09" and so identifier 9.
    return pair.toInt(nullptr, 16);
}

} // namespace

cUILanguage::cUILanguage() = default;

QString cUILanguage::LibraryFileName(const QString& prefix, int id)
{
    // Only the low byte counts, so id 265 names the same file as id 9.
    return prefix + TwoHexDigits(id & 0xFF) + QStringLiteral(".dll");
}

int cUILanguage::ScanLanguageLibraries()
{
    QDir folder(m_libraryFolder);
    if (m_libraryFolder.isEmpty() || !folder.exists())
        return kFolderMissing;
    const QStringList matches = folder.entryList(QStringList{m_prefix + QStringLiteral("*.dll")},
                                                 QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    if (matches.isEmpty())
        return kNoLanguageLibrary;
    for (const QString& name : matches) {
        // Names that are not 12 characters long are skipped; a name whose pair is no hexadecimal
        // number marks entry 0.
        if (name.size() != kLibraryNameLength)
            continue;
        // Marks are never cleared, so a repeated scan adds to earlier results.
        m_entries[static_cast<std::size_t>(IdentifierOf(name))].available = 1;
    }
    return 0;
}

void cUILanguage::LoadLanguageNames()
{
    for (int id = kFirstNameId; id <= kLastNameId; ++id)
        m_entries[static_cast<std::size_t>(id)].name = m_library ? m_library->GetString(id) : QString();
}

int cUILanguage::SelectLanguage(int id)
{
    if (id < 1 || id > 255)
        return kInvalidLanguage;
    for (T_UserLanguage& entry : m_entries)
        entry.selected = 0;
    m_entries[static_cast<std::size_t>(id)].selected = 1;
    // The selection has already changed when the registry write fails.
    if (m_registry && m_registry->WriteUserLanguage(id) != 0)
        return -1;
    return 0;
}

int cUILanguage::SelectedLanguage() const
{
    for (int id = 0; id < kEntryCount; ++id)
        if (m_entries[static_cast<std::size_t>(id)].selected)
            return id;
    return 0;
}

bool cUILanguage::IsAvailable(int id) const
{
    return id >= 1 && id <= 255 && m_entries[static_cast<std::size_t>(id)].available;
}
