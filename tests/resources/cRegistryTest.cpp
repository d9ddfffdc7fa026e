// The registry store of the main program on fresh store files: first and
// later starts, bookmarks with every kind of name, keys that cannot be
// opened, and a writer killed in the middle of its writes.

#include "RegistryFixture.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// These are all the value names the Common key holds after a start. The later-start test compares
// both the number of values and each name, so an extra or missing value fails it.
const QStringList kCommonValues = {
    QStringLiteral("InstallationDate"), QStringLiteral("LastConnection"),  QStringLiteral("ShowHint"),
    QStringLiteral("CurrentVersion"),   QStringLiteral("UserLanguage"),    QStringLiteral("CommTimeout"),
    QStringLiteral("VideoTimeout"),     QStringLiteral("MaxValidDistance"), QStringLiteral("MinPlaneNormVal"),
    QStringLiteral("MaxPlaneNormVal"),  QStringLiteral("MinObjNormVal"),   QStringLiteral("MaxObjNormVal"),
    QStringLiteral("RecalibPercentage"), QStringLiteral("ZoomRecalibPercentage"), QStringLiteral("MinROIWidth"),
    QStringLiteral("MinROIHeight"),     QStringLiteral("AdmMnuIconSize")};

// Each test gets its own fresh folder and a registry opened on it. Nothing is written until Start
// or a write call.
struct RegistryTest : ::testing::Test {
    RegistryDefaults defaults = LoadRegistryDefaults();
    QString file = QDir(testsupport::FreshFolder(QStringLiteral("reg"))).filePath(QStringLiteral("registry.ini"));
    std::unique_ptr<cRegistry> registry = OpenRegistry(file, defaults);

    T_Bookmark Bookmark(const QString& name) const
    {
        T_Bookmark b;
        b.Name = name;
        b.Location = QStringLiteral("Hall 3");
        // Every field is set, including MACAddress and VideoPort, so a round trip can show which
        // fields are stored and read back.
        b.MACAddress = QStringLiteral("00:0C:29:4F:8E:35");
        b.IPAddress = QStringLiteral("192.168.3.40");
        b.SubnetMask = QStringLiteral("255.255.255.0");
        b.DHCP = QStringLiteral("OFF");
        b.XMLRPCPort = QStringLiteral("8080");
        b.VideoPort = QStringLiteral("50002");
        return b;
    }

    // The start sequence of the main window.
    void Start(cRegistry& r)
    {
        ASSERT_EQ(r.CreateDefaults(), 0);
        // A default connection is written only when no bookmark is stored, so a second start does
        // not add a second one.
        if (r.ConnectionCount() == 0) {
            ASSERT_EQ(r.WriteDefaultConnection(), 0);
        }
    }
};

} // namespace

TEST_F(RegistryTest, KeyNameIsCaptionAndVersion)
{
    // The key name joins the caption entry 4 and entry 1 with a blank. After Start, the file has a
    // top-level "Software" group.
    EXPECT_EQ(registry->KeyName(), QStringLiteral("ardel tofrA 1.4"));
    Start(*registry);
    QSettings ini(file, QSettings::IniFormat);
    EXPECT_TRUE(ini.childGroups().contains(QStringLiteral("Software")));
}

TEST_F(RegistryTest, FirstStartWritesEveryDefaultAndOneDefaultConnection)
{
    // Before any start there is no Common key, so IsFirstStart is false and ReadUserLanguage gives
    // -1.
    EXPECT_FALSE(registry->IsFirstStart()) << "without the Common key this is not known as a first start";
    EXPECT_EQ(registry->ReadUserLanguage(), -1);
    Start(*registry);

    // The installation date is compared in the current locale's short date format.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(registry->ReadCommonValue(QStringLiteral("InstallationDate")), today);
    EXPECT_FALSE(registry->IsFirstStart());
    EXPECT_EQ(registry->ReadCommonValue(QStringLiteral("ShowHint")), QStringLiteral("1"));
    EXPECT_EQ(registry->ReadCommonValue(QStringLiteral("CurrentVersion")), QStringLiteral("1.4.0007"));
    EXPECT_EQ(registry->ReadLastConnection(), QString());
    EXPECT_EQ(registry->ReadUserLanguage(), 9);

    // Each pair gives a Common value name and the application-definition entry it is filled from.
    const std::pair<const char*, int> fromAppDefs[] = {
        {"UserLanguage", 9},      {"CommTimeout", 7},        {"VideoTimeout", 8},       {"MaxValidDistance", 12},
        {"MinPlaneNormVal", 14},  {"MaxPlaneNormVal", 11},   {"MinObjNormVal", 13},     {"MaxObjNormVal", 10},
        {"RecalibPercentage", 17}, {"ZoomRecalibPercentage", 18}, {"MinROIWidth", 15},  {"MinROIHeight", 16},
        {"AdmMnuIconSize", 19}};
    for (const auto& [name, entry] : fromAppDefs) {
        // Each entry must be non-empty, so that an empty read cannot match an empty default.
        EXPECT_FALSE(defaults.appDefs[static_cast<std::size_t>(entry)].isEmpty()) << name;
        EXPECT_EQ(registry->ReadCommonValue(QLatin1String(name)), defaults.appDefs[static_cast<std::size_t>(entry)])
            << name;
    }
    const std::pair<const char*, int> grafics[] = {{"InvMinIntensPix", 4}, {"InvMaxIntensPix", 2},
                                                   {"InvMinDistPix", 3},   {"InvMaxDistPix", 1},
                                                   {"InvPerspPix", 5},     {"ExamPix", 0},
                                                   {"MonModeGridCol", 6}};
    for (const auto& [name, entry] : grafics)
        EXPECT_EQ(registry->ReadGraficsValue(QLatin1String(name)), defaults.grafics[static_cast<std::size_t>(entry)])
            << name;

    QStringList names;
    ASSERT_EQ(registry->ListConnections(names), 0);
    EXPECT_EQ(names, QStringList{defaults.connection.Name});
    T_Bookmark stored;
    // VideoPort is preset to show that ReadConnection leaves it as it was, while all other fields
    // must equal the default connection.
    stored.VideoPort = QStringLiteral("untouched");
    ASSERT_EQ(registry->ReadConnection(defaults.connection.Name, stored), 0);
    T_Bookmark expected = defaults.connection;
    expected.VideoPort = QStringLiteral("untouched");
    EXPECT_EQ(stored, expected);
    EXPECT_FALSE(stored.IPAddress.startsWith(QStringLiteral("127.")));
    EXPECT_EQ(registry->ReadConnectionValue(defaults.connection.Name, QStringLiteral("VideoPort")), QString())
        << "the default connection has no video port";
}

TEST_F(RegistryTest, LaterStartKeepsValuesRefillsEmptyOnesAndRewritesTheVersion)
{
    Start(*registry);
    ASSERT_EQ(registry->WriteShowHint(false), 0);
    ASSERT_EQ(registry->WriteUserLanguage(7), 0);
    ASSERT_EQ(registry->WriteLastConnection(QStringLiteral("Line 3")), 0);
    // The user's edits: an old install date, an emptied and a deleted value.
    platform::RegistryStore store(file);
    const platform::RegistryKey common{QStringLiteral("Software"), QStringLiteral("velbor zodadedivu"),
                                       registry->KeyName(), QStringLiteral("Common")};
    ASSERT_TRUE(store.WriteString(common, QStringLiteral("InstallationDate"), QStringLiteral("01.02.2003")));
    ASSERT_TRUE(store.WriteString(common, QStringLiteral("CommTimeout"), QString()));
    ASSERT_TRUE(store.DeleteValue(common, QStringLiteral("MinROIWidth")));
    ASSERT_TRUE(store.WriteString(common, QStringLiteral("CurrentVersion"), QStringLiteral("1.3.0001")));

    // A newer build number in entry 2 makes the restart rewrite CurrentVersion to 1.4.0012. The
    // emptied CommTimeout and the deleted MinROIWidth are refilled from entries 7 and 15, and the
    // other values keep what the user stored.
    RegistryDefaults newer = defaults;
    newer.appDefs[2] = QStringLiteral("0012");
    auto restarted = OpenRegistry(file, newer);
    EXPECT_FALSE(restarted->IsFirstStart());
    Start(*restarted);
    EXPECT_EQ(restarted->ReadCommonValue(QStringLiteral("InstallationDate")), QStringLiteral("01.02.2003"));
    EXPECT_EQ(restarted->ReadCommonValue(QStringLiteral("ShowHint")), QStringLiteral("0"));
    EXPECT_EQ(restarted->ReadUserLanguage(), 7);
    EXPECT_EQ(restarted->ReadLastConnection(), QStringLiteral("Line 3"));
    EXPECT_EQ(restarted->ReadCommonValue(QStringLiteral("CommTimeout")), defaults.appDefs[7]);
    EXPECT_EQ(restarted->ReadCommonValue(QStringLiteral("MinROIWidth")), defaults.appDefs[15]);
    EXPECT_EQ(restarted->ReadCommonValue(QStringLiteral("CurrentVersion")), QStringLiteral("1.4.0012"));
    EXPECT_EQ(restarted->ConnectionCount(), 1) << "no second default connection";
    EXPECT_EQ(store.ValueNames(common).size(), kCommonValues.size());
    for (const QString& name : kCommonValues)
        EXPECT_TRUE(store.ValueExists(common, name)) << name.toStdString();
}

TEST_F(RegistryTest, AnEmptiedInstallationDateMakesAFirstStart)
{
    Start(*registry);
    platform::RegistryStore store(file);
    const platform::RegistryKey common{QStringLiteral("Software"), QStringLiteral("velbor zodadedivu"),
                                       registry->KeyName(), QStringLiteral("Common")};
    ASSERT_TRUE(store.WriteString(common, QStringLiteral("InstallationDate"), QString()));
    // An empty InstallationDate counts as a first start, just as a missing one would need the
    // Common key to exist first.
    EXPECT_TRUE(registry->IsFirstStart());
}

TEST_F(RegistryTest, UserLanguageMustBeAWholeNumber)
{
    Start(*registry);
    // Only text that is a whole number as it stands is taken, including "-3". Leading blanks,
    // trailing letters, a decimal point or an empty text give -1.
    const std::pair<const char*, int> cases[] = {{"9", 9},   {"7", 7},   {"255", 255}, {"9x", -1}, {"", -1},
                                                 {"x9", -1}, {" 9", -1}, {"9.0", -1},  {"-3", -3}};
    platform::RegistryStore store(file);
    const platform::RegistryKey common{QStringLiteral("Software"), QStringLiteral("velbor zodadedivu"),
                                       registry->KeyName(), QStringLiteral("Common")};
    for (const auto& [text, expected] : cases) {
        ASSERT_TRUE(store.WriteString(common, QStringLiteral("UserLanguage"), QLatin1String(text)));
        EXPECT_EQ(registry->ReadUserLanguage(), expected) << '"' << text << '"';
    }
}

TEST_F(RegistryTest, BookmarksAreStoredListedReadAndDeleted)
{
    Start(*registry);
    const T_Bookmark line = Bookmark(QStringLiteral("Line 3"));
    ASSERT_EQ(registry->WriteConnection(line, false), 0);
    EXPECT_EQ(registry->ConnectionExists(QStringLiteral("Line 3")), 1);
    // The count of 2 includes the default connection written by Start.
    EXPECT_EQ(registry->ConnectionCount(), 2);

    T_Bookmark changed = line;
    changed.IPAddress = QStringLiteral("10.0.0.9");
    // WriteConnection returns -2 when the name exists and overwrite is false, and the stored value
    // stays unchanged.
    EXPECT_EQ(registry->WriteConnection(changed, false), -2);
    EXPECT_EQ(registry->ReadConnectionValue(QStringLiteral("Line 3"), QStringLiteral("IPAdress")), line.IPAddress)
        << "without overwrite nothing changes";
    EXPECT_EQ(registry->WriteConnection(changed, true), 0);

    // Another program instance reads what was stored.
    auto restarted = OpenRegistry(file, defaults);
    T_Bookmark read;
    read.VideoPort = QStringLiteral("kept");
    ASSERT_EQ(restarted->ReadConnection(QStringLiteral("Line 3"), read), 0);
    T_Bookmark expected = changed;
    expected.VideoPort = QStringLiteral("kept");
    // ReadConnection leaves VideoPort alone, but ReadConnectionValue below still finds the stored
    // video port.
    EXPECT_EQ(read, expected) << "every entry but the video port is read";
    EXPECT_EQ(restarted->ReadConnectionValue(QStringLiteral("Line 3"), QStringLiteral("VideoPort")),
              QStringLiteral("50002"));

    EXPECT_EQ(restarted->DeleteConnection(QStringLiteral("Line 3")), 0);
    EXPECT_EQ(restarted->ConnectionExists(QStringLiteral("Line 3")), 0);
    // Deleting a missing bookmark returns -1, reading it returns -1, and a single value of it
    // reads back as the text "-1".
    EXPECT_EQ(restarted->DeleteConnection(QStringLiteral("Line 3")), -1) << "nothing left to delete";
    EXPECT_EQ(restarted->ReadConnection(QStringLiteral("Line 3"), read), -1);
    EXPECT_EQ(restarted->ReadConnectionValue(QStringLiteral("Line 3"), QStringLiteral("IPAdress")),
              QStringLiteral("-1"));
}

TEST_F(RegistryTest, HostileBookmarkNamesStayOneBookmarkEach)
{
    Start(*registry);
    // These names hold path separators, dot segments, a bracketed group name, "=" and ";", a
    // newline, the names of other groups, a percent sign, "_5F", non-ASCII letters and 300
    // characters. Each must still come back as one bookmark with exactly that name.
    const QStringList names = {QStringLiteral("../Common"),        QStringLiteral(".."),
                               QStringLiteral("a/b"),              QStringLiteral("a\\b\\..\\c"),
                               QStringLiteral(" leading blank"),   QStringLiteral("[Common]"),
                               QStringLiteral("x=y;z"),            QStringLiteral("line\nbreak"),
                               QStringLiteral("Grafics"),          QStringLiteral("%General"),
                               QStringLiteral("_5F"),              QStringLiteral("Überwachung Halle 2"),
                               QString(300, QLatin1Char('n')),     QStringLiteral("Connections")};
    for (const QString& name : names)
        ASSERT_EQ(registry->WriteConnection(Bookmark(name), false), 0) << name.toStdString();

    auto restarted = OpenRegistry(file, defaults);
    QStringList listed;
    ASSERT_EQ(restarted->ListConnections(listed), 0);
    QStringList expected = names;
    expected << defaults.connection.Name;
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    for (const QString& name : names) {
        T_Bookmark read;
        ASSERT_EQ(restarted->ReadConnection(name, read), 0) << name.toStdString();
        EXPECT_EQ(read.Name, name);
        EXPECT_EQ(read.IPAddress, QStringLiteral("192.168.3.40"));
    }
    // Nothing reached the settings beside the bookmarks.
    EXPECT_EQ(restarted->ReadCommonValue(QStringLiteral("UserLanguage")), QStringLiteral("9"));
    EXPECT_EQ(restarted->ReadGraficsValue(QStringLiteral("ExamPix")), defaults.grafics[0]);
    EXPECT_EQ(restarted->ReadCommonValue(QStringLiteral("Location")), QString());

    EXPECT_EQ(restarted->DeleteConnection(QStringLiteral("../Common")), 0);
    EXPECT_EQ(restarted->ReadCommonValue(QStringLiteral("UserLanguage")), QStringLiteral("9"));
    // The default connection plus 14 names, minus the deleted one, leaves 14.
    EXPECT_EQ(restarted->ConnectionCount(), names.size());

    EXPECT_EQ(restarted->WriteConnection(Bookmark(QString()), true), -1) << "an empty name is refused";
    EXPECT_EQ(restarted->ConnectionExists(QString()), 0);
}

TEST_F(RegistryTest, KeysThatCannotBeOpenedGiveTheFailureResults)
{
    // Nothing created yet: every key is missing.
    QStringList names;
    // Before any start every key is missing, so listing and counting give -1 and ConnectionExists
    // gives 1. Every write gives -1 and reads give the text "-1".
    EXPECT_EQ(registry->ListConnections(names), -1);
    EXPECT_EQ(registry->ConnectionCount(), -1);
    EXPECT_EQ(registry->ConnectionExists(QStringLiteral("x")), 1);
    EXPECT_EQ(registry->WriteConnection(Bookmark(QStringLiteral("x")), true), -1);
    EXPECT_EQ(registry->WriteDefaultConnection(), -1);
    EXPECT_EQ(registry->DeleteConnection(QStringLiteral("x")), -1);
    EXPECT_EQ(registry->WriteLastConnection(QStringLiteral("x")), -1);
    EXPECT_EQ(registry->WriteShowHint(true), -1);
    EXPECT_EQ(registry->WriteUserLanguage(9), -1);
    EXPECT_EQ(registry->ReadLastConnection(), QStringLiteral("-1"));
    EXPECT_EQ(registry->ReadCommonValue(QStringLiteral("ShowHint")), QStringLiteral("-1"));
    EXPECT_EQ(registry->ReadGraficsValue(QStringLiteral("ExamPix")), QStringLiteral("-1"));
    EXPECT_EQ(registry->ReadUserLanguage(), -1);
    EXPECT_FALSE(registry->IsFirstStart());
    // The file must be absent or empty afterwards.
    EXPECT_FALSE(QFile::exists(file) && QFileInfo(file).size() > 0) << "reading creates nothing";
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenFailsCreateDefaults)
{
    // The store's folder is a plain file, so nothing can ever be saved there.
    const QString blocker = QDir(testsupport::FreshFolder(QStringLiteral("ro"))).filePath(QStringLiteral("blocker"));
    QFile block(blocker);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    auto unwritable = OpenRegistry(blocker + QStringLiteral("/registry.ini"), defaults);
    // The file path runs through a plain file used as a folder, so the store can never be saved
    // there and both creating calls return -1.
    EXPECT_EQ(unwritable->CreateDefaults(), -1);
    EXPECT_EQ(unwritable->WriteDefaultConnection(), -1);
}

TEST_F(RegistryTest, BookmarksSurviveAWriterKilledInTheMiddleOfItsWrites)
{
    QProcess writer;
    // The writer program (BookmarkWriter) prints each index only after WriteConnection has
    // returned 0 for that bookmark.
    writer.setProgram(QStringLiteral(TOFRA_BOOKMARK_WRITER));
    writer.setArguments({file});
    writer.start();
    ASSERT_TRUE(writer.waitForStarted());
    QByteArray printed;
    // Output is read until 40 newlines have arrived or the writer stops.
    while (printed.count('\n') < 40 && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(1000);
        printed += writer.readAllStandardOutput();
    }
    // The writer is killed at once while it keeps writing, then its remaining output is read.
    writer.kill();
    writer.waitForFinished();
    printed += writer.readAllStandardOutput();
    const QList<QByteArray> lines = printed.split('\n');
    // The count includes the empty part after the last newline.
    ASSERT_GE(lines.size(), 40) << writer.readAllStandardError().toStdString();

    QSettings ini(file, QSettings::IniFormat);
    // A store file that can be parsed without error shows the kill did not leave it half-written.
    ASSERT_EQ(ini.status(), QSettings::NoError) << "the file is complete";
    auto reader = OpenRegistry(file, defaults);
    QStringList names;
    ASSERT_EQ(reader->ListConnections(names), 0);
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const QString name = QStringLiteral("Line %1 / cell \"%1\"").arg(QString::fromLatin1(line));
        EXPECT_TRUE(names.contains(name)) << "reported as stored but lost: " << name.toStdString();
    }
    // Whatever was written is whole: every bookmark has all its values.
    for (const QString& name : names) {
        const QString index = name.section(QLatin1Char(' '), 1, 1);
        EXPECT_EQ(reader->ReadConnectionValue(name, QStringLiteral("Location")), QStringLiteral("Hall ") + index);
        // VideoPort is read through ReadConnectionValue because ReadConnection does not fill it.
        EXPECT_EQ(reader->ReadConnectionValue(name, QStringLiteral("VideoPort")), QStringLiteral("50002"));
    }
}
