// The key store's text: plain values only, read line by line, and the same
// texts as QSettings writes and reads, both ways.

#include "KeyStoreText.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <optional>

using platform::KeyStoreText;
using platform::KeyStoreValues;
using platform::ReadKeyStoreText;

namespace {

// The values a store keeps: texts from users, sensors and the network.
const QStringList kAwkwardTexts = {
    QString(),
    QStringLiteral("9"),
    QStringLiteral(" leading and trailing "),
    QStringLiteral("a, b; \"c\" = \\d"),
    QStringLiteral("line\nbreak\r\ttab\a\b\f\v"),
    QStringLiteral("@at the start"),
    QStringLiteral("@Variant(not typed)"),
    QStringLiteral("@@"),
    QString::fromUtf8("Linie \xc3\xa4\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80"),
    QString(QChar(0)) + QStringLiteral("7") + QChar(0x1f) + QStringLiteral("a") + QChar(0x7f),
    QStringLiteral("[not a section]"),
    QStringLiteral("key=value"),
    QStringLiteral("; not a comment"),
    QStringLiteral("\"quoted\""),
    QStringLiteral("trailing backslash\\"),
};

} // namespace

TEST(KeyStoreText, ValuesReadAsThePlainTextTheyStandFor)
{
    const struct Case {
        const char* line;
        std::optional<const char*> text; // none: the line is unreadable
    } cases[] = {
        {"v=plain", "plain"},
        {"v=  spaced out  ", "spaced out"},
        {"v=\" kept \"", " kept "},
        {"v=\"a, b\"", "a, b"},
        {"v=half\" quoted \"text", "half quoted text"},
        {"v=\\x41\\x3b\\101", "A;A"},
        {"v=tab\\there", "tab\there"},
        {"v=@@at", "@at"},
        {"v=@String(once typed)", "once typed"},
        {"v=", ""},
        {"v=\"\"", ""},
        {"v=\xc3\xa4", "\xc3\xa4"},
        {"v=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)", std::nullopt},
        {"v=@ByteArray(x)", std::nullopt},
        {"v=@Invalid()", std::nullopt},
        {"v=\\x40Variant(x)", std::nullopt},
        {"v=a, b", std::nullopt},
        {"v=\"unterminated", std::nullopt},
        {"v=bad \\q escape", std::nullopt},
        {"v=ends in \\", std::nullopt},
        {"v=\\x", std::nullopt},
        {"v=\\x110000", std::nullopt},
        {"v=\xc3", std::nullopt},
        {"v=\xff\xfe", std::nullopt},
        {"no equals sign", std::nullopt},
        {"=no name", std::nullopt},
        {"bad name=x", std::nullopt},
        {"a%20b=x", std::nullopt},
        {"a\\\\b=x", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto reading = ReadKeyStoreText(QByteArray("[S]\n") + c.line + '\n');
        if (c.text) {
            EXPECT_TRUE(reading.Whole()) << c.line;
            // For example, quotes keep spaces (" kept "), unquoted outer spaces are trimmed, \x41
            // and \101 both read as A and \x3b as a semicolon, "@@at" reads as @at, and @String( )
            // is unwrapped once.
            EXPECT_EQ(reading.values.value(QStringLiteral("S/v")), QString::fromUtf8(*c.text)) << c.line;
        } else {
            // Unreadable lines include typed values other than @String, an @ written as \x40, an
            // unquoted comma, bad or cut-off escapes, a code point above 0x10FFFF, broken UTF-8,
            // and names that are empty, spaced or escaped; such a line is reported and keeps no
            // value.
            EXPECT_EQ(reading.unreadableLines, std::vector<int>{2}) << c.line;
            EXPECT_TRUE(reading.values.isEmpty()) << c.line;
        }
    }
}

TEST(KeyStoreText, AnUnreadableLineMovesNoOtherValue)
{
    const QByteArray text = "\xEF\xBB\xBF; comment\r\n"
                            "[Software]\r\n"
                            "a\\b\\x=1\n"
                            "[Broken\n"
                            "a\\b\\y=2\n"
                            "a\\b\\z=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)\n"
                            "[Software]\n"
                            "a\\b\\x=duplicate\n"
                            "a\\c=3\n"
                            "[General]\n"
                            "top=4\n"
                            "[%General]\n"
                            "g=5\n";
    const auto reading = ReadKeyStoreText(text);
    const KeyStoreValues expected = {{QStringLiteral("Software/a/b/x"), QStringLiteral("1")},
                                     {QStringLiteral("Software/a/c"), QStringLiteral("3")},
                                     {QStringLiteral("top"), QStringLiteral("4")},
                                     {QStringLiteral("General/g"), QStringLiteral("5")}};
    EXPECT_EQ(reading.values, expected);
    EXPECT_EQ(reading.unreadableLines, (std::vector<int>{4, 5, 6, 8}));
}

TEST(KeyStoreText, KeptLinesWrittenAgainReadAsTheSameValuesAndTheSameUnreadLines)
{
    const QByteArray text = "[Software]\n"
                            "a\\b\\x=1\n"
                            "a\\b\\z=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)\n"
                            "[Broken\n"
                            "a\\b\\y=2\n"
                            "[Software\\a]\n"
                            "b\\x=duplicate\n"
                            "bad \xff bytes\n"
                            "ends in a CR of its own before the CR LF\r\r\n"
                            "top=4\n"
                            "[General]\n"
                            "list=a, b\n"
                            "[%General]\n"
                            "g=@ByteArray(x)\n";
    const auto first = ReadKeyStoreText(text);
    // The eight kept lines are the @Variant value, the broken header, the line under it, the
    // duplicate (b\x under [Software\a] names Software/a/b/x), the bad bytes, the line with an
    // extra CR, list=a, b and the @ByteArray value.
    ASSERT_EQ(first.keptLines.size(), 8u);
    KeyStoreValues changed = first.values;
    changed.insert(QStringLiteral("Software/new"), QStringLiteral("n"));
    // The values, with one key added, are written together with the kept lines; reading that text
    // again must give the same values and the same kept lines in the same order, with their texts,
    // sections and keys.
    const auto again = ReadKeyStoreText(KeyStoreText(changed, first.keptLines));
    EXPECT_EQ(again.values, changed);
    ASSERT_EQ(again.keptLines.size(), first.keptLines.size());
    for (std::size_t i = 0; i < first.keptLines.size(); ++i) {
        EXPECT_EQ(again.keptLines[i].text, first.keptLines[i].text) << i;
        EXPECT_EQ(again.keptLines[i].section, first.keptLines[i].section) << i;
        EXPECT_EQ(again.keptLines[i].key, first.keptLines[i].key) << i;
    }
    EXPECT_EQ(first.keptLines[3].key, QStringLiteral("Software/a/b/x")) << "the duplicate names its key";
}

TEST(KeyStoreText, QSettingsAndTheStoreReadEachOthersTexts)
{
    const QString folder = testsupport::FreshFolder(QStringLiteral("keystoretext"));
    KeyStoreValues values;
    for (int i = 0; i < kAwkwardTexts.size(); ++i)
        values.insert(QStringLiteral("Software/x_20y/Connections/Line_20%1/Value").arg(i), kAwkwardTexts[i]);
    values.insert(QStringLiteral("top"), QStringLiteral("at the top"));
    values.insert(QStringLiteral("General/key"), QStringLiteral("below a group called General"));
    values.insert(QStringLiteral("Software/_"), QString());

    // What the store writes, QSettings reads.
    const QString ours = QDir(folder).filePath(QStringLiteral("ours.ini"));
    {
        // The write sits in its own scope, so the QFile is closed before QSettings opens the file.
        QFile file(ours);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(KeyStoreText(values));
    }
    QSettings reader(ours, QSettings::IniFormat);
    ASSERT_EQ(reader.status(), QSettings::NoError);
    // An equal key count shows that QSettings found no extra key and lost none; each value is then
    // compared as text.
    EXPECT_EQ(reader.allKeys().size(), values.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        EXPECT_EQ(reader.value(it.key()).toString(), it.value()) << it.key().toStdString();

    // What QSettings wrote for the store before, the store reads.
    const QString theirs = QDir(folder).filePath(QStringLiteral("theirs.ini"));
    {
        // The QSettings writer is scoped so that it writes its file when destroyed, before the
        // file is read below.
        QSettings writer(theirs, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            writer.setValue(it.key(), it.value());
    }
    QFile file(theirs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto reading = ReadKeyStoreText(file.readAll());
    // Whole() must hold, meaning every line QSettings wrote is readable to the store.
    EXPECT_TRUE(reading.Whole());
    EXPECT_EQ(reading.values, values);

    EXPECT_EQ(ReadKeyStoreText(KeyStoreText(values)).values, values) << "the store reads back what it wrote";
}

TEST(KeyStoreText, LoneSurrogatesReadBackUnchanged)
{
    // One high surrogate with no low one after it, and one low surrogate with no high one before
    // it: neither is a valid code point for UTF-8, yet both must come back as the same QChar
    // values.
    const KeyStoreValues values = {{QStringLiteral("S/high"), QString(QChar(0xd800)) + QStringLiteral("a")},
                                   {QStringLiteral("S/low"), QStringLiteral("b") + QChar(0xdc00)}};
    const auto reading = ReadKeyStoreText(KeyStoreText(values));
    EXPECT_TRUE(reading.Whole());
    EXPECT_EQ(reading.values, values);
}
