// Every text, default and picture that the program looks up by a literal
// identifier must be in the libraries, so that no text can silently show
// empty in either language.

#include "IdentifierScanner.h"
#include "TestEnvironment.h"
#include "cRessource.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Joins the folder of the test binaries with "lib" and ends it with a slash, the same folder form
// that LoadRegistryDefaults builds for cRessource.
QString LibraryFolder()
{
    return QDir(testsupport::BinFolder()).filePath(QStringLiteral("lib")) + QLatin1Char('/');
}

// Turns one scanned identifier and its "file:line" places into a failure message for the checks
// below.
QString Describe(int id, const QStringList& places)
{
    // ScanSource files a result code under 65536 + code, so any key above 32767 is also shown as
    // its code. For example, 46495 prints as "46495 (code -19041)".
    const QString shown = id > 32767 ? QStringLiteral("%1 (code %2)").arg(id).arg(id - 65536) : QString::number(id);
    return shown + QStringLiteral(" used at ") + places.join(QStringLiteral(", "));
}

} // namespace

// Runs ScanSource over a small sample text that holds each form the patterns accept, plus a last
// line of forms they must not take. "return -1" has too few digits, GetString(id) has no literal,
// and kTextWidth is not constexpr.
TEST(IdentifierScanner, FindsEveryDocumentedForm)
{
    const QString source = QStringLiteral(
        "a = lang->GetLanguageText(3600);\n"
        "b = lang->GetResultText( -14000 );\n"
        "c = defaults.GetDefaultText(20010);\n"
        "graphics->GetBitmap(4140, glyph); graphics->GetIcon(4100, icon); graphics->GetCursor(4262, cursor);\n"
        "constexpr int kTextHelp = 1060;\n"
        "constexpr int kDefaultTextCaption = 20010;\n"
        "constexpr int kBitmapSplash = 2021; constexpr int kIconTree = 4304; constexpr int kCursorBusy = 4260;\n"
        "if (bad) return -19020;\n"
        "cError.ShowError(-19041);\n"
        "constexpr int kNoSlot = -19022;\n"
        "return -1; GetString(id); int kTextWidth = 80;\n");
    // kDefaultTextCaption and GetDefaultText(20010) both give 20010, so that key holds two places
    // but shows up only once among the keys.
    IdentifierUses uses;
    ScanSource(source, QStringLiteral("sample.cpp"), uses);

    // QMap keys come out in ascending order, and the shifted result codes sort after the plain
    // identifiers: -19041, -19022, -19020 and -14000 become 46495, 46514, 46516 and 51536.
    EXPECT_EQ(uses[IdentifierLibrary::Language].keys(),
              (QList<int>{1060, 3600, 65536 - 19041, 65536 - 19022, 65536 - 19020, 65536 - 14000}));
    EXPECT_EQ(uses[IdentifierLibrary::Default].keys(), (QList<int>{20010}));
    EXPECT_EQ(uses[IdentifierLibrary::Bitmap].keys(), (QList<int>{2021, 4140}));
    EXPECT_EQ(uses[IdentifierLibrary::Icon].keys(), (QList<int>{4100, 4304}));
    EXPECT_EQ(uses[IdentifierLibrary::Cursor].keys(), (QList<int>{4260, 4262}));
    // Places count lines from 1, so the use on the first line of the sample is "sample.cpp:1".
    EXPECT_EQ(uses[IdentifierLibrary::Language][3600], QStringList{QStringLiteral("sample.cpp:1")});
}

TEST(IdentifierCoverage, EveryIdentifierTheProgramUsesIsInTheLibraries)
{
    const IdentifierUses uses = ScanFolder(QStringLiteral(TOFRA_PROGRAM_SOURCES));
    // An empty scan would let every check below pass without testing anything, so the test stops
    // if the source folder held no Language use at all.
    ASSERT_FALSE(uses.value(IdentifierLibrary::Language).isEmpty()) << "the scan found no use at all";

    bool failed = false;
    const cRessource english(QStringLiteral("VQSlng09.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    const cRessource german(QStringLiteral("VQSlng07.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    const cRessource defaults(QStringLiteral("VQScmndef.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    const cRessource graphics(QStringLiteral("VQScmngrc.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);

    const auto& language = uses.value(IdentifierLibrary::Language);
    for (auto it = language.cbegin(); it != language.cend(); ++it) {
        // Language keys include the shifted result codes, so those codes are looked up here
        // through GetString under 65536 + code, not through GetResultText.
        EXPECT_FALSE(english.GetString(it.key()).isEmpty()) << "English text missing: " << Describe(it.key(), it.value()).toStdString();
        EXPECT_FALSE(german.GetString(it.key()).isEmpty()) << "German text missing: " << Describe(it.key(), it.value()).toStdString();
    }
    const auto& defaultTexts = uses.value(IdentifierLibrary::Default);
    for (auto it = defaultTexts.cbegin(); it != defaultTexts.cend(); ++it)
        EXPECT_FALSE(defaults.GetString(it.key()).isEmpty()) << "default missing: " << Describe(it.key(), it.value()).toStdString();

    for (auto it = uses.value(IdentifierLibrary::Bitmap).cbegin(); it != uses.value(IdentifierLibrary::Bitmap).cend(); ++it) {
        QPixmap bitmap;
        // GetBitmap, GetIcon and GetCursor are expected to return 0 when the graphics library
        // holds the identifier.
        EXPECT_EQ(graphics.GetBitmap(it.key(), bitmap), 0) << "bitmap missing: " << Describe(it.key(), it.value()).toStdString();
    }
    for (auto it = uses.value(IdentifierLibrary::Icon).cbegin(); it != uses.value(IdentifierLibrary::Icon).cend(); ++it) {
        QIcon icon;
        EXPECT_EQ(graphics.GetIcon(it.key(), icon), 0) << "icon missing: " << Describe(it.key(), it.value()).toStdString();
    }
    for (auto it = uses.value(IdentifierLibrary::Cursor).cbegin(); it != uses.value(IdentifierLibrary::Cursor).cend(); ++it) {
        QCursor cursor;
        EXPECT_EQ(graphics.GetCursor(it.key(), cursor), 0) << "cursor missing: " << Describe(it.key(), it.value()).toStdString();
    }
}

// Checks the result codes that the sensor library sources return, report or declare. Each one must
// have a text in both language libraries.
TEST(IdentifierCoverage, EveryResultCodeOfTheSensorLibrariesHasATextInBothLanguages)
{
    const QMap<int, QStringList> found = ScanFolder(QStringLiteral(TOFRA_SENSOR_LIBRARY_SOURCES)).value(IdentifierLibrary::Language);
    QMap<int, QStringList> codes;
    // Only keys above 32767 are kept from the Language map, which drops the plain text identifiers
    // and leaves the shifted result codes.
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (it.key() > 32767)
            codes.insert(it.key(), it.value());
    // A wrong folder would leave few or no codes, so fewer than 21 stops the test.
    ASSERT_GT(codes.size(), 20) << "the scan found the libraries' codes";

    bool failed = false;
    const cRessource english(QStringLiteral("VQSlng09.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    const cRessource german(QStringLiteral("VQSlng07.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        // Undoes the scanner's shift: key 46495 becomes -19041, the value GetResultText takes.
        const int code = it.key() - 65536;
        EXPECT_FALSE(english.GetResultText(code).isEmpty()) << "English text missing: " << Describe(it.key(), it.value()).toStdString();
        EXPECT_FALSE(german.GetResultText(code).isEmpty()) << "German text missing: " << Describe(it.key(), it.value()).toStdString();
    }
}
