/*
 * Tests the file-backed registry store, where a key is a path of names and a value is a string
 * stored under a key. Each change is saved to an INI-style file, and a new store on the same path
 * reads it back. The tests cover creating keys and deleting whole subtrees, names that match
 * without regard to case, and escaping names that could reach other keys. They also cover refusing
 * empty names, skipping saves that change nothing, keeping unreadable lines through saves, and
 * setting aside a file too large to read.
 */
#include "KeyStoreText.h"
#include "RegistryStore.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

using platform::RegistryKey;
using platform::RegistryStore;

namespace {
// Each test gets a store on registry.ini in a folder from FreshFolder; the first test expects
// connections not to exist there yet.
struct StoreFixture : ::testing::Test {
    QString path = QDir(testsupport::FreshFolder(QStringLiteral("reg"))).filePath(QStringLiteral("registry.ini"));
    RegistryStore store{path};
    const RegistryKey connections{QStringLiteral("Software"), QStringLiteral("velbor zodadedivu"),
                                  QStringLiteral("tofra 1.4"), QStringLiteral("Connections")};
};
} // namespace

TEST_F(StoreFixture, KeysAndValuesPersistAcrossInstances)
{
    EXPECT_FALSE(store.KeyExists(connections));
    EXPECT_FALSE(store.WriteString(connections, QStringLiteral("x"), QStringLiteral("y")))
        << "writing needs an existing key";
    ASSERT_TRUE(store.CreateKey(connections));
    // CreateKey also makes every missing ancestor, so the two-name prefix Software, velbor
    // zodadedivu exists after it.
    EXPECT_TRUE(store.KeyExists(connections.mid(0, 2)));
    ASSERT_TRUE(store.CreateKey(connections + RegistryKey{QStringLiteral("Line 3")}));
    EXPECT_TRUE(store.WriteString(connections + RegistryKey{QStringLiteral("Line 3")}, QStringLiteral("IPAdress"),
                                  QStringLiteral("192.168.0.250")));

    // A second store on the same path sees only what the first one saved, so these checks show
    // that each change reached the file.
    RegistryStore reopened(path);
    EXPECT_EQ(reopened.SubKeyNames(connections), QStringList{QStringLiteral("Line 3")});
    EXPECT_EQ(reopened.ReadString(connections + RegistryKey{QStringLiteral("Line 3")}, QStringLiteral("IPAdress")),
              QStringLiteral("192.168.0.250"));
    EXPECT_EQ(reopened.ValueNames(connections + RegistryKey{QStringLiteral("Line 3")}),
              QStringList{QStringLiteral("IPAdress")});
    // A missing value reads back as empty text; ValueExists is the check that tells a value is
    // absent.
    EXPECT_TRUE(reopened.ReadString(connections, QStringLiteral("missing")).isEmpty());
    EXPECT_FALSE(reopened.ValueExists(connections, QStringLiteral("missing")));
}

TEST_F(StoreFixture, KeysWithoutValuesExistAndDeleteRemovesTheSubtree)
{
    const RegistryKey sub = connections + RegistryKey{QStringLiteral("a")};
    // Creating sub plus deeper makes sub exist as well, though it holds no values of its own.
    ASSERT_TRUE(store.CreateKey(sub + RegistryKey{QStringLiteral("deeper")}));
    EXPECT_TRUE(store.KeyExists(sub));
    // Deleting sub takes deeper with it but leaves the parent connections; a second delete of a
    // key already gone returns false.
    EXPECT_TRUE(store.DeleteKey(sub));
    EXPECT_FALSE(store.KeyExists(sub));
    EXPECT_FALSE(store.KeyExists(sub + RegistryKey{QStringLiteral("deeper")}));
    EXPECT_TRUE(store.KeyExists(connections));
    EXPECT_FALSE(store.DeleteKey(sub));
}

TEST_F(StoreFixture, HostileNamesStayOneKeyAndTouchNoOther)
{
    ASSERT_TRUE(store.CreateKey(connections));
    // sibling sits next to connections under tofra 1.4 and holds a value that a name escaping its
    // own key could overwrite.
    const RegistryKey sibling = connections.mid(0, 3) + RegistryKey{QStringLiteral("Common")};
    ASSERT_TRUE(store.CreateKey(sibling));
    ASSERT_TRUE(store.WriteString(sibling, QStringLiteral("UserLanguage"), QStringLiteral("9")));

    // The names hold path separators, parent steps, INI syntax characters, a leading space,
    // non-ASCII letters, and text that looks like an escape such as _5F; each must stay a single
    // child key of connections.
    const QStringList names = {QStringLiteral("a/b"), QStringLiteral("..\\Common"), QStringLiteral(".."),
                               QStringLiteral(" leading"), QStringLiteral("../../Common"), QStringLiteral("%General"),
                               QStringLiteral("_"), QStringLiteral("_5F"), QStringLiteral("Linie \u00e4\u00df"),
                               QStringLiteral("x=y;z#[]")};
    for (const QString& name : names) {
        const RegistryKey key = connections + RegistryKey{name};
        ASSERT_TRUE(store.CreateKey(key)) << name.toStdString();
        // Each key stores its own name as its value, so a mix-up between two keys shows in the
        // reads below.
        ASSERT_TRUE(store.WriteString(key, QStringLiteral("UserLanguage"), name));
    }
    RegistryStore reopened(path);
    QStringList listed = reopened.SubKeyNames(connections);
    QStringList expected = names;
    // SubKeyNames promises no order, so both lists are sorted before comparing.
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    for (const QString& name : names)
        EXPECT_EQ(reopened.ReadString(connections + RegistryKey{name}, QStringLiteral("UserLanguage")), name);
    EXPECT_EQ(reopened.ReadString(sibling, QStringLiteral("UserLanguage")), QStringLiteral("9"));
    // Exactly two children under tofra 1.4, connections and Common, means no name created a key
    // there.
    EXPECT_EQ(reopened.SubKeyNames(connections.mid(0, 3)).size(), 2) << "nothing escaped to the parent";
}

TEST_F(StoreFixture, NamesMatchWithoutRegardToLetterCaseAndKeepTheirFirstSpelling)
{
    const RegistryKey first = connections + RegistryKey{QStringLiteral("Linie \u00c4 1")};
    // The two names differ only in letter case, Ä against ä included, so both name one key.
    const RegistryKey other = connections + RegistryKey{QStringLiteral("LINIE \u00e4 1")};
    ASSERT_TRUE(store.CreateKey(first));
    ASSERT_TRUE(store.WriteString(first, QStringLiteral("IPAdress"), QStringLiteral("127.0.0.2")));
    EXPECT_TRUE(store.KeyExists(other));
    // A value name in other case overwrites IPAdress instead of adding an ipadress beside it.
    EXPECT_TRUE(store.WriteKey(other, {{QStringLiteral("ipadress"), QStringLiteral("127.0.0.3")}}));
    RegistryStore reopened(path);
    // Listings keep the spelling used when the key and the value were first created.
    EXPECT_EQ(reopened.SubKeyNames(connections), QStringList{QStringLiteral("Linie \u00c4 1")});
    EXPECT_EQ(reopened.ValueNames(first), QStringList{QStringLiteral("IPAdress")});
    EXPECT_EQ(reopened.ReadString(other, QStringLiteral("IPADRESS")), QStringLiteral("127.0.0.3"));
    EXPECT_TRUE(reopened.ValueExists(first, QStringLiteral("ipAdress")));
    // Each level of this path differs in case from the stored names, yet it still deletes the key.
    EXPECT_TRUE(reopened.DeleteKey(connections.mid(0, 2) + RegistryKey{QStringLiteral("TOFRA 1.4"), QStringLiteral("connections"),
                                                                      QStringLiteral("linie \u00c4 1")}));
    EXPECT_FALSE(reopened.KeyExists(first));
}

TEST_F(StoreFixture, EmptyNamesAreRefused)
{
    // An empty name fails at create, at value write and at delete, and the existing key survives
    // those failures.
    EXPECT_FALSE(store.CreateKey(connections + RegistryKey{QString()}));
    ASSERT_TRUE(store.CreateKey(connections));
    EXPECT_FALSE(store.WriteString(connections, QString(), QStringLiteral("v")));
    EXPECT_FALSE(store.DeleteKey(connections + RegistryKey{QString()}));
    EXPECT_TRUE(store.KeyExists(connections));
}

TEST_F(StoreFixture, ValuesCanBeDeletedAndHoldAnyText)
{
    ASSERT_TRUE(store.CreateKey(connections));
    const QString text = QStringLiteral("a, b; \"c\" = \\d\n");
    ASSERT_TRUE(store.WriteString(connections, QStringLiteral("v"), text));
    EXPECT_EQ(RegistryStore(path).ReadString(connections, QStringLiteral("v")), text);
    EXPECT_TRUE(store.DeleteValue(connections, QStringLiteral("v")));
    EXPECT_FALSE(store.ValueExists(connections, QStringLiteral("v")));
    EXPECT_FALSE(store.DeleteValue(connections, QStringLiteral("v")));
}

TEST(RegistryStoreNames, EscapeRoundTrips)
{
    for (const QString& name : {QStringLiteral("plain-Name09"), QStringLiteral("a b"), QStringLiteral("_"),
                                QStringLiteral("\u20ac/\\.."), QStringLiteral("__5F")}) {
        const QString escaped = RegistryStore::EscapeName(name);
        EXPECT_FALSE(escaped.contains(QLatin1Char('/')));
        EXPECT_FALSE(escaped.contains(QLatin1Char('\\')));
        EXPECT_FALSE(escaped.contains(QLatin1Char('.')));
        EXPECT_FALSE(escaped.contains(QLatin1Char(' ')));
        EXPECT_EQ(RegistryStore::UnescapeName(escaped), name);
    }
}

TEST_F(StoreFixture, WritingTheStoredValueAgainLeavesTheFileAsItIs)
{
    ASSERT_TRUE(store.CreateKey(connections));
    ASSERT_TRUE(store.WriteString(connections, QStringLiteral("LastConnection"), QString()));
    ASSERT_TRUE(store.WriteString(connections, QStringLiteral("UserLanguage"), QStringLiteral("9")));
    // Every save replaces the file by a new one.
    auto fileNumber = [this] {
        struct stat info {};
        // A failed stat yields 0, which the ASSERT_NE below rules out for the first reading.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t before = fileNumber();
    ASSERT_NE(before, ino_t(0));
    // Rewriting an equal value, even under a differently cased name, still reports success but
    // saves nothing, so the inode stays the same.
    EXPECT_TRUE(store.WriteString(connections, QStringLiteral("LastConnection"), QString()));
    EXPECT_TRUE(store.WriteString(connections, QStringLiteral("USERLANGUAGE"), QStringLiteral("9")));
    EXPECT_EQ(fileNumber(), before) << "nothing was saved";
    // A changed value is saved, which gives the file a new inode.
    EXPECT_TRUE(store.WriteString(connections, QStringLiteral("UserLanguage"), QStringLiteral("7")));
    EXPECT_NE(fileNumber(), before);
    EXPECT_EQ(RegistryStore(path).ReadString(connections, QStringLiteral("UserLanguage")), QStringLiteral("7"));
}

using testsupport::FileBytes;
using testsupport::WriteFileBytes;

TEST_F(StoreFixture, LinesThatCannotBeReadStayInTheFileAndEveryReadableValueInItsKey)
{
    // A typed value that asks for a list of two thousand million texts, and a
    // broken section head with a value below it, between good values.
    const QByteArray hostile = "velbor_20zodadedivu\\Common\\Hostile=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)";
    const QByteArray brokenHead = "[Software";
    const QByteArray moved = "velbor_20zodadedivu\\Common\\Moved=would land in another key";
    // The unreadable lines lie between two [Software] heads, and the last good value follows the
    // repeated head; the file spells a space in a name as _20.
    const QByteArray file = "[Software]\n"
                            "_=\n"
                            "velbor_20zodadedivu\\_=\n"
                            "velbor_20zodadedivu\\Common\\_=\n"
                            "velbor_20zodadedivu\\Common\\UserLanguage=9\n"
                            + hostile + "\n" + brokenHead + "\n" + moved + "\n"
                            "[Software]\n"
                            "velbor_20zodadedivu\\Common\\LastConnection=\" Line 3\"\n";
    ASSERT_TRUE(WriteFileBytes(path, file));
    const RegistryKey common{QStringLiteral("Software"), QStringLiteral("velbor zodadedivu"), QStringLiteral("Common")};

    RegistryStore reopened(path);
    // Reading skips the unreadable lines, yet still finds UserLanguage before them and
    // LastConnection after the repeated head, with its quotes removed and its leading space kept.
    EXPECT_EQ(reopened.ReadString(common, QStringLiteral("UserLanguage")), QStringLiteral("9"));
    EXPECT_EQ(reopened.ReadString(common, QStringLiteral("LastConnection")), QStringLiteral(" Line 3"));
    EXPECT_EQ(reopened.ValueNames(common),
              (QStringList{QStringLiteral("LastConnection"), QStringLiteral("UserLanguage")}));
    EXPECT_TRUE(reopened.SetAsideFile().isEmpty()) << "nothing is set aside";
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".unreadable")));

    // Two saves in a row show that the kept lines also survive a file the store itself wrote, not
    // only the first rewrite.
    for (const char* hint : {"0", "1"}) {
        ASSERT_TRUE(reopened.WriteString(common, QStringLiteral("ShowHint"), QString::fromLatin1(hint)));
        const QByteArray saved = FileBytes(path);
        // ReadKeyStoreText parses the saved bytes directly and returns the lines it could not read
        // in keptLines, in file order.
        const platform::KeyStoreReading reading = platform::ReadKeyStoreText(saved);
        ASSERT_EQ(reading.keptLines.size(), 3u) << saved.toStdString();
        EXPECT_EQ(reading.keptLines[0].text, hostile) << "every save writes the unread lines back unchanged";
        EXPECT_EQ(reading.keptLines[1].text, brokenHead);
        EXPECT_EQ(reading.keptLines[2].text, moved);
        const RegistryStore later(path);
        EXPECT_EQ(later.ReadString(common, QStringLiteral("UserLanguage")), QStringLiteral("9"));
        EXPECT_EQ(later.ReadString(common, QStringLiteral("LastConnection")), QStringLiteral(" Line 3"));
        EXPECT_EQ(later.ReadString(common, QStringLiteral("ShowHint")), QString::fromLatin1(hint));
        EXPECT_FALSE(later.ValueNames(common).contains(QStringLiteral("Moved"))) << "moved into no other key";
    }
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".unreadable")));
}

TEST_F(StoreFixture, AFileLargerThanTheStoreEverWritesIsKeptAsideUnread)
{
    QByteArray huge = "[Software]\nvalue=";
    // kMaxFileBytes of x after the header make the file longer than the limit.
    huge += QByteArray(platform::KeyStoreFile::kMaxFileBytes, 'x');
    ASSERT_TRUE(WriteFileBytes(path, huge));
    RegistryStore reopened(path);
    // The store starts empty and moves the file aside, and its next save writes fresh content at
    // path.
    EXPECT_TRUE(reopened.SubKeyNames({}).isEmpty());
    // The set-aside copy keeps every byte of the original.
    EXPECT_EQ(QFileInfo(reopened.SetAsideFile()).size(), huge.size());
    EXPECT_TRUE(reopened.CreateKey(connections));
    EXPECT_TRUE(RegistryStore(path).KeyExists(connections));

    // A second such file never overwrites the first one kept aside.
    ASSERT_TRUE(WriteFileBytes(path, huge + "y"));
    // The name .unreadable is already taken, so the second copy gets the suffix -2.
    EXPECT_EQ(RegistryStore(path).SetAsideFile(), path + QStringLiteral(".unreadable-2"));
    EXPECT_EQ(QFileInfo(path + QStringLiteral(".unreadable")).size(), huge.size());
}
