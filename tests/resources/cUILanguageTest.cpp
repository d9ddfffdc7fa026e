// The language table against library folders made for each case.

#include "TestEnvironment.h"
#include "cRegistry.h"
#include "cRessource.h"
#include "cUILanguage.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kPrefix = QStringLiteral("VQSlng");

QString BuiltLibraries()
{
    return QDir(testsupport::BinFolder()).filePath(QStringLiteral("lib")) + QLatin1Char('/');
}

// Creates each named file empty, since only the names matter to the scan; QFile closes each file
// when it goes out of scope at the end of its loop pass.
QString FolderWith(const QStringList& fileNames)
{
    const QString folder = testsupport::FreshFolder(QStringLiteral("lang")) + QLatin1Char('/');
    for (const QString& name : fileNames) {
        QFile file(folder + name);
        file.open(QIODevice::WriteOnly);
    }
    return folder;
}

// Lists, in ascending order, the entries from 0 up to kEntryCount - 1 that are marked available.
QList<int> Available(const cUILanguage& languages)
{
    QList<int> ids;
    for (int id = 0; id < cUILanguage::kEntryCount; ++id)
        if (languages.Entry(id).available)
            ids << id;
    return ids;
}

} // namespace

TEST(LanguageScan, MarksTwelveCharacterNamesByTheirHexadecimalDigits)
{
    cUILanguage languages;
    // 0A and ff mark 10 and 255, so upper- and lower-case hexadecimal digits both count;
    // VQSlng05.txt has twelve characters too but marks nothing.
    languages.SetLibraryFolder(FolderWith({QStringLiteral("VQSlng09.dll"), QStringLiteral("VQSlng07.dll"),
                                           QStringLiteral("VQSlng0A.dll"), QStringLiteral("VQSlngff.dll"),
                                           QStringLiteral("VQSlng123.dll"), QStringLiteral("VQSlngZZ.dll"),
                                           QStringLiteral("VQSlng1.dll"), QStringLiteral("VQSdef09.dll"),
                                           QStringLiteral("VQSlng05.txt")}));
    languages.SetLibraryPrefix(kPrefix);
    EXPECT_EQ(languages.ScanLanguageLibraries(), 0);
    // 13 characters and other prefixes are skipped; an unreadable pair marks entry 0.
    EXPECT_EQ(Available(languages), (QList<int>{0, 7, 9, 10, 255}));
    // Entry 0 is marked, yet IsAvailable rejects it, as it rejects any number outside 1 to 255.
    EXPECT_FALSE(languages.IsAvailable(0)) << "0 is no language";
    EXPECT_TRUE(languages.IsAvailable(255));
    EXPECT_FALSE(languages.IsAvailable(256));
    EXPECT_FALSE(languages.IsAvailable(-1));
}

TEST(LanguageScan, ReportsAMissingFolderAndAFolderWithoutLibraries)
{
    cUILanguage languages;
    languages.SetLibraryPrefix(kPrefix);
    languages.SetLibraryFolder(testsupport::FreshFolder(QStringLiteral("gone")) + QStringLiteral("/nothing/"));
    // A folder that does not exist gives -10002.
    EXPECT_EQ(languages.ScanLanguageLibraries(), -10002);

    languages.SetLibraryFolder(FolderWith({QStringLiteral("VQScmndef.dll"), QStringLiteral("readme.txt")}));
    // A folder with no file matching the prefix gives -10010 and marks nothing.
    EXPECT_EQ(languages.ScanLanguageLibraries(), -10010);
    EXPECT_TRUE(Available(languages).isEmpty());

    // A match of the wrong length is still a match, so the folder is not "empty".
    languages.SetLibraryFolder(FolderWith({QStringLiteral("VQSlng123.dll")}));
    EXPECT_EQ(languages.ScanLanguageLibraries(), 0);
    EXPECT_TRUE(Available(languages).isEmpty());
}

TEST(LanguageScan, FindsTheBuiltEnglishAndGermanLibraries)
{
    cUILanguage languages;
    languages.SetLibraryFolder(BuiltLibraries());
    languages.SetLibraryPrefix(kPrefix);
    ASSERT_EQ(languages.ScanLanguageLibraries(), 0);
    // Only the two built language libraries, 7 and 9, are marked.
    EXPECT_EQ(Available(languages), (QList<int>{7, 9}));
}

TEST(LanguageNames, ComeFromTheCurrentLanguageLibrary)
{
    cUILanguage languages;
    // The language number is written as two upper-case hexadecimal digits after the prefix: 10
    // becomes 0A.
    EXPECT_EQ(cUILanguage::LibraryFileName(kPrefix, 10), QStringLiteral("VQSlng0A.dll"));
    EXPECT_EQ(cUILanguage::LibraryFileName(kPrefix, 9), QStringLiteral("VQSlng09.dll"));

    bool failed = true;
    const cRessource german(cUILanguage::LibraryFileName(kPrefix, 7), &failed, BuiltLibraries());
    ASSERT_FALSE(failed);
    // Only a pointer is stored, so german must outlive LoadLanguageNames; the names are read from
    // that library and so come out in German.
    languages.SetLanguageLibrary(&german);
    languages.LoadLanguageNames();
    EXPECT_EQ(languages.Entry(9).name, QStringLiteral("Englisch"));
    EXPECT_EQ(languages.Entry(7).name, QStringLiteral("Deutsch"));
    // Entries 0 and 255 get no name from this library.
    EXPECT_TRUE(languages.Entry(0).name.isEmpty());
    EXPECT_TRUE(languages.Entry(255).name.isEmpty());

    // VQSlng99.dll is not among the built libraries, so the load fails and the flag is set.
    const cRessource broken(QStringLiteral("VQSlng99.dll"), &failed, BuiltLibraries());
    ASSERT_TRUE(failed);
    languages.SetLanguageLibrary(&broken);
    languages.LoadLanguageNames();
    EXPECT_TRUE(languages.Entry(9).name.isEmpty()) << "a library that failed to load gives empty names";
}

TEST(LanguageSelection, SelectsOneLanguageAndStoresTheChoice)
{
    const QString store = QDir(testsupport::FreshFolder(QStringLiteral("sel"))).filePath(QStringLiteral("r.ini"));
    cRegistry registry(store);
    T_ProgAppDefs defs;
    defs[1] = QStringLiteral("1.4");
    defs[4] = QStringLiteral("ardel tofrA");
    registry.SetAppDefs(defs);
    // CreateDefaults writes the store's keys, which SelectLanguage needs for its write to succeed.
    ASSERT_EQ(registry.CreateDefaults(), 0);

    cUILanguage languages;
    languages.SetRegistry(&registry);
    // Before any choice the selected language is 0.
    EXPECT_EQ(languages.SelectedLanguage(), 0);
    EXPECT_EQ(languages.SelectLanguage(7), 0);
    EXPECT_EQ(languages.SelectLanguage(9), 0);
    EXPECT_EQ(languages.SelectedLanguage(), 9);
    EXPECT_FALSE(languages.Entry(7).selected) << "one language at a time";

    for (int invalid : {0, 256, -1}) {
        // 0, 256 and -1 each return -10012 and leave the earlier choice in place.
        EXPECT_EQ(languages.SelectLanguage(invalid), -10012) << invalid;
        EXPECT_EQ(languages.SelectedLanguage(), 9) << invalid;
    }
    EXPECT_EQ(languages.SelectLanguage(255), 0);

    cRegistry reopened(store);
    reopened.SetAppDefs(defs);
    // A new registry opened on the same file reads back 255, so the choice was written to the
    // store, not only kept in memory.
    EXPECT_EQ(reopened.ReadUserLanguage(), 255);
    EXPECT_EQ(reopened.ReadCommonValue(QStringLiteral("UserLanguage")), QStringLiteral("255"));
}

TEST(LanguageSelection, ReportsAChoiceThatCouldNotBeStored)
{
    cRegistry registry(QDir(testsupport::FreshFolder(QStringLiteral("nokey"))).filePath(QStringLiteral("r.ini")));
    cUILanguage languages;
    languages.SetRegistry(&registry);
    // Without CreateDefaults the write fails with -1, yet the choice is still kept in memory.
    EXPECT_EQ(languages.SelectLanguage(7), -1) << "the Common key does not exist";
    EXPECT_EQ(languages.SelectedLanguage(), 7);
}
