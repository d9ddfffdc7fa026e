// The resource libraries as the program reads them: the built libraries in
// lib/, a library with edge-case texts, and files that are no library.

#include "TestEnvironment.h"
#include "cRessource.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Ends in a slash so a file name can be appended to it directly, as the prefix checks below do
// when they build library paths.
QString LibraryFolder()
{
    return QDir(testsupport::BinFolder()).filePath(QStringLiteral("lib")) + QLatin1Char('/');
}

// Puts every pixel value into a set and returns how many distinct values there are, so a 24x24
// picture can give at most 576; the tests use at least three to tell a drawn picture from a blank
// or two-tone fill.
int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

TEST(ResourceLibraries, EachLibraryLoadsFromTheFolderBesideThePrograms)
{
    // These are the four built libraries: the defaults, the graphics and the two language
    // libraries for 09 and 07.
    for (const char* name : {"VQScmndef.dll", "VQScmngrc.dll", "VQSlng09.dll", "VQSlng07.dll"}) {
        // The flag starts true, so the check only passes if the constructor itself clears it on
        // success.
        bool failed = true;
        const cRessource library(QLatin1String(name), &failed, LibraryFolder());
        EXPECT_FALSE(failed) << name;
        EXPECT_TRUE(library.IsLoaded()) << name;
    }
}

TEST(ResourceLibraries, DefaultsNameTheLibrariesAndAFactoryConnection)
{
    bool failed = true;
    const cRessource defaults(QStringLiteral("VQScmndef.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    // Text 20053 is a six-character prefix; appending the language numbers 09 and 07 and ".dll"
    // must name files that exist beside the programs.
    const QString prefix = defaults.GetDefaultText(20053);
    EXPECT_EQ(prefix.size(), 6);
    EXPECT_TRUE(QFile::exists(LibraryFolder() + prefix + QStringLiteral("09.dll")));
    EXPECT_TRUE(QFile::exists(LibraryFolder() + prefix + QStringLiteral("07.dll")));
    // Text 20054 names the graphics library without its extension, so appending ".dll" must give
    // both an existing file and exactly VQScmngrc.dll.
    EXPECT_TRUE(QFile::exists(LibraryFolder() + defaults.GetDefaultText(20054) + QStringLiteral(".dll")));
    EXPECT_EQ(defaults.GetDefaultText(20054) + QStringLiteral(".dll"), QStringLiteral("VQScmngrc.dll"));

    const QString address = defaults.GetDefaultText(20060);
    // The connection default is a dotted address of four parts; splitting on '.' checks only the
    // count, not the range of each part.
    EXPECT_EQ(address.split(QLatin1Char('.')).size(), 4);
    EXPECT_FALSE(address.startsWith(QStringLiteral("127."))) << "the default connection is the factory address";
    EXPECT_EQ(defaults.GetDefaultText(20062), QStringLiteral("OFF"));
    EXPECT_EQ(defaults.GetDefaultText(20067), QStringLiteral("9"));
    // Every tuning default and colour is a whole number.
    for (int id : {20065, 20066, 20100, 20101, 20102, 20200, 20201, 20202, 20203, 20204, 20205, 20300, 20301, 20302,
                   20303, 20304, 20305, 20306, 20307, 20308, 20309}) {
        // ok starts false and toInt sets it only on a whole-number text, so an empty or missing
        // entry fails here; the converted value itself is discarded.
        bool ok = false;
        defaults.GetDefaultText(id).toInt(&ok);
        EXPECT_TRUE(ok) << id;
    }
}

TEST(ResourceLibraries, LanguageLibrariesHoldNamesTextsAndCodeTexts)
{
    bool failed = true;
    const cRessource english(QStringLiteral("VQSlng09.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    const cRessource german(QStringLiteral("VQSlng07.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);

    // Language names are indexed by language number, 9 and 7, and each library writes them in its
    // own language.
    EXPECT_EQ(english.GetString(9), QStringLiteral("English"));
    EXPECT_EQ(english.GetString(7), QStringLiteral("German"));
    EXPECT_EQ(german.GetString(9), QStringLiteral("Englisch"));
    EXPECT_EQ(german.GetString(7), QStringLiteral("Deutsch"));
    // Every identifier from 1 to 254 must hold a name in both libraries.
    for (int id = 1; id <= 254; ++id) {
        EXPECT_FALSE(english.GetString(id).isEmpty()) << id;
        EXPECT_FALSE(german.GetString(id).isEmpty()) << id;
    }
    // Texts that the program shows as they stand.
    EXPECT_EQ(english.GetLanguageText(3114), QStringLiteral("Start Scanning"));
    EXPECT_EQ(german.GetLanguageText(4213), QStringLiteral("Ein"));
    // The expected text contains a non-ASCII character, so this passes only if the library's 8-bit
    // bytes are decoded as Latin-1.
    EXPECT_EQ(german.GetLanguageText(1613), QStringLiteral("Ungültige Pixel")) << "8-bit texts keep their umlauts";

    // A result code's text lives under 65536 + code: -7002 under 58534.
    EXPECT_FALSE(english.GetResultText(-7002).isEmpty());
    EXPECT_EQ(english.GetResultText(-7002), english.GetString(58534));
    // GetString itself wraps a negative identifier to 16 bits: -7002 + 65536 = 58534, so the wrap
    // does not depend on GetResultText.
    EXPECT_EQ(english.GetString(-7002), english.GetString(58534)) << "identifiers are 16-bit";
    // The same code gives different texts in the two libraries, so GetResultText reads from the
    // library it is called on.
    EXPECT_NE(english.GetResultText(-19020), german.GetResultText(-19020));

    // The program hands texts to 8-bit buffers: every text must fit Latin-1.
    for (const cRessource* library : {&english, &german})
        for (int id = 0; id <= 0xFFFF; ++id) {
            // All 65536 identifiers are read, missing ones included; a character above U+00FF does
            // not survive the trip through toLatin1, so the texts compare equal only when every
            // character fits Latin-1.
            const QString text = library->GetString(id);
            EXPECT_EQ(QString::fromLatin1(text.toLatin1()), text) << id;
        }
}

TEST(ResourceLibraries, TextsFollowTheBufferRuleAndMissingOnesAreEmpty)
{
    bool failed = true;
    // TOFRA_SAMPLE_LIBRARY is a full path at build time; it is split into the file name and a
    // folder with a trailing slash, the two arguments the constructor takes.
    const QFileInfo sample(QStringLiteral(TOFRA_SAMPLE_LIBRARY));
    const cRessource library(sample.fileName(), &failed, sample.absolutePath() + QLatin1Char('/'));
    ASSERT_FALSE(failed);
    EXPECT_EQ(library.GetString(1).size(), 1023) << "a 1024-byte buffer holds 1023 characters";
    // Every character of the cut text is 'x', so the read keeps the text's leading part up to the
    // limit.
    EXPECT_EQ(library.GetString(1), QString(1023, QLatin1Char('x')));
    // The newline, the tab and the backslash each come back as one real character, not as escape
    // sequences.
    EXPECT_EQ(library.GetString(2), QStringLiteral("first line\nsecond line\twith a tab and a \\ backslash"));
    EXPECT_EQ(library.GetString(65535), QStringLiteral("last identifier"));
    // 65535 is the highest identifier, and result code -1 reaches it: 65536 + (-1) = 65535.
    EXPECT_EQ(library.GetResultText(-1), QStringLiteral("last identifier"));
    // A missing identifier, 3, and identifier 0 both give an empty string rather than an error.
    EXPECT_TRUE(library.GetString(3).isEmpty());
    EXPECT_TRUE(library.GetString(0).isEmpty());

    QPixmap bitmap;
    QIcon icon;
    QCursor cursor;
    // A library with texts but no pictures answers each kind of lookup with its own code: -10070
    // for a bitmap, -10071 for an icon and -10072 for a cursor.
    EXPECT_EQ(library.GetBitmap(2000, bitmap), -10070);
    EXPECT_EQ(library.GetIcon(4100, icon), -10071);
    EXPECT_EQ(library.GetCursor(4260, cursor), -10072);
}

TEST(ResourceLibraries, GraphicsHoldEveryPictureAtItsSize)
{
    bool failed = true;
    const cRessource graphics(QStringLiteral("VQScmngrc.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    // An inclusive range of identifiers whose pictures all share one size; first equal to last is
    // a single picture.
    struct Expected {
        int first;
        int last;
        QSize size;
    };
    const Expected bitmaps[] = {
        {2000, 2002, QSize(176, 56)}, {2010, 2010, QSize(190, 250)}, {2020, 2020, QSize(498, 370)},
        {2021, 2021, QSize(400, 320)}, {2050, 2054, QSize(24, 24)},  {2060, 2060, QSize(545, 325)},
        {4140, 4146, QSize(24, 24)},  {4160, 4161, QSize(24, 24)},   {4165, 4166, QSize(24, 24)},
        {4170, 4177, QSize(24, 24)},  {4200, 4207, QSize(40, 24)},   {4210, 4217, QSize(317, 108)},
        {4218, 4218, QSize(16, 16)},
    };
    for (const Expected& range : bitmaps)
        for (int id = range.first; id <= range.last; ++id) {
            QPixmap bitmap;
            // ASSERT stops the test at the first identifier that fails, so the size and colour
            // checks never run on an empty pixmap.
            ASSERT_EQ(graphics.GetBitmap(id, bitmap), 0) << id;
            EXPECT_EQ(bitmap.size(), range.size) << id;
            EXPECT_GE(DistinctColours(bitmap.toImage()), 3) << id << " is a real picture";
        }
    const Expected icons[] = {{4000, 4000, QSize(32, 32)}, {4100, 4101, QSize(20, 20)}, {4300, 4304, QSize(18, 18)},
                              {4311, 4315, QSize(16, 16)}};
    for (const Expected& range : icons)
        for (int id = range.first; id <= range.last; ++id) {
            QIcon icon;
            ASSERT_EQ(graphics.GetIcon(id, icon), 0) << id;
            // value(0) gives an invalid QSize when the icon reports no sizes, so an empty icon
            // fails the comparison instead of reading out of range.
            EXPECT_EQ(icon.availableSizes().value(0), range.size) << id;
        }
    const std::pair<int, QPoint> cursors[] = {{4260, QPoint(16, 16)}, {4261, QPoint(16, 16)}, {4262, QPoint(10, 10)}};
    for (const auto& [id, hotspot] : cursors) {
        QCursor cursor;
        ASSERT_EQ(graphics.GetCursor(id, cursor), 0) << id;
        // The hotspot is read from the library: 16,16 for 4260 and 4261 and 10,10 for 4262, each
        // on a 32x32 pixmap.
        EXPECT_EQ(cursor.hotSpot(), hotspot) << id;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << id;
    }
    QPixmap none;
    // 4219 lies just past the last bitmap range, which ends at 4218.
    EXPECT_EQ(graphics.GetBitmap(4219, none), -10070);
    EXPECT_TRUE(none.isNull()) << "a failed lookup leaves the output alone";
}

TEST(ResourceLibraries, PreloadedPicturesAreThoseReadOneByOne)
{
    bool failed = true;
    // This instance is not const because PreloadPictures changes its state; the plain instance
    // reads the same pictures one at a time for comparison.
    cRessource preloading(QStringLiteral("VQScmngrc.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    const cRessource plain(QStringLiteral("VQScmngrc.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    using Kind = cRessource::PictureKind;
    // The request mixes all three kinds and includes 4219, which holds no bitmap, so a missing
    // entry must not spoil the others.
    preloading.PreloadPictures({{Kind::Bitmap, 2021}, {Kind::Bitmap, 4219}, {Kind::Icon, 4100}, {Kind::Cursor, 4262}});
    QPixmap preloaded, read;
    ASSERT_EQ(preloading.GetBitmap(2021, preloaded), 0);
    ASSERT_EQ(plain.GetBitmap(2021, read), 0);
    // QImage equality compares the pixels, so this checks the decoded content, not whether both
    // pixmaps share one handle.
    EXPECT_EQ(preloaded.toImage(), read.toImage());
    ASSERT_EQ(preloading.GetBitmap(2021, preloaded), 0) << "a picture handed over is read again when asked again";
    EXPECT_EQ(preloaded.toImage(), read.toImage());
    EXPECT_EQ(preloading.GetBitmap(4219, preloaded), -10070) << "a missing picture stays missing";
    QIcon icon;
    EXPECT_EQ(preloading.GetIcon(4100, icon), 0);
    QCursor cursor;
    ASSERT_EQ(preloading.GetCursor(4262, cursor), 0);
    // The preloaded cursor keeps its hotspot, 10,10, the same one that a one-by-one read of 4262
    // gives.
    EXPECT_EQ(cursor.hotSpot(), QPoint(10, 10));
}

// The decoding runs on while the caller goes on: a second preload, or the
// library's end, meets it still running.
TEST(ResourceLibraries, APreloadStillDecodingIsNeitherLostNorLeftReadingAFreedLibrary)
{
    bool failed = true;
    using Kind = cRessource::PictureKind;
    // The largest bitmaps come first, so decoding is still running when the scope ends or the next
    // preload starts.
    const std::vector<cRessource::PictureRequest> pictures = {
        {Kind::Bitmap, 2060}, {Kind::Bitmap, 2021}, {Kind::Bitmap, 2020}, {Kind::Icon, 4100}};
    {
        // This instance ends as soon as its preload is started, so its destructor meets decoding
        // in progress; the test requires only that this neither crashes nor hangs.
        cRessource ending(QStringLiteral("VQScmngrc.dll"), &failed, LibraryFolder());
        ASSERT_FALSE(failed);
        ending.PreloadPictures(pictures);
    }
    cRessource library(QStringLiteral("VQScmngrc.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    library.PreloadPictures(pictures);
    // The second preload starts while the first is still running; afterwards 2060 from the first
    // and 2010 from the second must both be readable.
    library.PreloadPictures({{Kind::Bitmap, 2010}});
    QPixmap first, second;
    EXPECT_EQ(library.GetBitmap(2060, first), 0) << "the first preload's pictures are kept";
    EXPECT_EQ(library.GetBitmap(2010, second), 0);
    // A return of 0 alone is not enough: the output pixmaps must also be filled.
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(second.isNull());
}

TEST(ResourceLibraries, FilesThatAreNoLibraryFailToLoad)
{
    const QString folder = testsupport::FreshFolder(QStringLiteral("broken")) + QLatin1Char('/');
    // A real library is read first so a truncated copy of it can be written below.
    const QByteArray real = testsupport::FileBytes(LibraryFolder() + QStringLiteral("VQSlng09.dll"));
    ASSERT_FALSE(real.isEmpty());
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + QStringLiteral("empty.dll"), QByteArray()));
    // 4096 copies of one byte value, a file with content but no valid header.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + QStringLiteral("garbage.dll"), QByteArray(4096, '\x5a')));
    // Half of a real library: the start is valid but the rest is missing.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + QStringLiteral("truncated.dll"), real.left(real.size() / 2)));
    // A directory with a library's name; the result of mkdir is not checked.
    QDir(folder).mkdir(QStringLiteral("folder.dll"));

    // missing.dll is never written, so the missing-file case runs alongside the files with bad
    // content.
    for (const char* name : {"empty.dll", "garbage.dll", "truncated.dll", "folder.dll", "missing.dll"}) {
        // Here the flag starts false, the opposite of the loading tests, so the constructor must
        // set it on failure.
        bool failed = false;
        const cRessource library(QLatin1String(name), &failed, folder);
        EXPECT_TRUE(failed) << name;
        EXPECT_FALSE(library.IsLoaded()) << name;
        // After a failed load every reader still answers: an empty text and the same
        // missing-picture codes that a loaded library gives for an absent item.
        EXPECT_TRUE(library.GetString(9).isEmpty()) << name;
        QPixmap bitmap;
        QIcon icon;
        QCursor cursor;
        EXPECT_EQ(library.GetBitmap(2000, bitmap), -10070) << name;
        EXPECT_EQ(library.GetIcon(4100, icon), -10071) << name;
        EXPECT_EQ(library.GetCursor(4260, cursor), -10072) << name;
    }
}

TEST(ResourceLibraries, TheSameFileLoadedTwiceAndFreedOnceStaysReadable)
{
    bool failed = true;
    const cRessource first(QStringLiteral("VQScmngrc.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    {
        // A second instance of the same file inside a scope; when it ends, the first instance must
        // still be able to read the file.
        const cRessource again(QStringLiteral("VQScmngrc.dll"), &failed, LibraryFolder());
        ASSERT_FALSE(failed);
        QPixmap splash;
        EXPECT_EQ(again.GetBitmap(2021, splash), 0);
    }
    QPixmap splash;
    // This read goes through the instance that stayed open, after the other one was destroyed.
    EXPECT_EQ(first.GetBitmap(2021, splash), 0);
    // 400x320 is the size that the graphics table gives for 2021.
    EXPECT_EQ(splash.size(), QSize(400, 320));

    const cRessource english(QStringLiteral("VQSlng09.dll"), &failed, LibraryFolder());
    ASSERT_FALSE(failed);
    QPixmap unused;
    // The same bitmap identifier in a language library gives the missing code, so a lookup uses
    // only the library it is called on.
    EXPECT_EQ(english.GetBitmap(2021, unused), -10070) << "a language library holds no pictures";
}

namespace {

// Where the parts of a resource file lie, read the way the format stores them.
struct LibraryLayout {
    // The header's big-endian words give the format version at 4 and the offsets of the tree, data
    // and names at 8, 12 and 16; tree entries are 22 bytes from version 2 on and 14 before that.
    explicit LibraryLayout(const QByteArray& file) : bytes(file)
    {
        version = Be(4, 4);
        tree = Be(8, 4);
        data = Be(12, 4);
        names = Be(16, 4);
        entrySize = version >= 2 ? 22 : 14;
    }
    // Reads width bytes starting at at as one big-endian number; bytes 00 00 01 2C give 300. The
    // quint8 cast keeps bytes above 0x7F from being sign-extended before the shift.
    quint32 Be(qsizetype at, int width) const
    {
        quint32 v = 0;
        for (int i = 0; i < width; ++i)
            v = (v << 8) | quint8(bytes[at + i]);
        return v;
    }
    // Byte offset of tree entry index, tree + index * entrySize; with version 2, entry 2 starts 44
    // bytes into the tree.
    qsizetype Entry(int index) const { return qsizetype(tree + quint32(index) * entrySize); }
    // An entry's flags are the 2-byte word 4 bytes into the entry, and bit 0x02 marks a directory.
    bool IsDirectory(int index) const { return Be(Entry(index) + 4, 2) & 0x02; }
    // The first entry that holds data.
    int FirstFile() const
    {
        // The search starts at 1 because entry 0 is the root, and it has no upper bound, so the
        // file must hold at least one entry that is not a directory.
        for (int i = 1;; ++i)
            if (!IsDirectory(i))
                return i;
    }

    // The copy of the file that Be reads after construction.
    QByteArray bytes;
    quint32 version, tree, data, names, entrySize;
};

// Writes the low width bytes of value big-endian at at, filling from the last byte backwards while
// shifting value right by 8; 0x0102 with width 2 puts 01 and then 02.
void PutBe(QByteArray& bytes, qsizetype at, quint32 value, int width)
{
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        bytes[at + i] = char(value & 0xff);
}

} // namespace

// A library whose header passes the magic check but whose tree, names or
// data point anywhere is refused before Qt's reader sees it, as a missing
// library is: no crash, no endless walk, no huge allocation.
TEST(ResourceLibraries, CorruptLibrariesAreRefusedLikeMissingOnes)
{
    const QByteArray real = testsupport::FileBytes(LibraryFolder() + QStringLiteral("VQSlng09.dll"));
    ASSERT_FALSE(real.isEmpty());
    const LibraryLayout layout(real);
    // The offsets used below assume the 22-byte entries of version 2 and a root directory at entry
    // 0.
    ASSERT_GE(layout.version, 2u);
    ASSERT_TRUE(layout.IsDirectory(0));
    const int file = layout.FirstFile();
    const qsizetype fileEntry = layout.Entry(file);
    // A file entry's data offset is the 4 bytes at +10, relative to the data section; adding
    // layout.data makes it an offset into the file.
    const qsizetype fileData = qsizetype(layout.data + layout.Be(fileEntry + 10, 4));
    // A name offset is the first 4 bytes of an entry, relative to the names section.
    const qsizetype fileName = qsizetype(layout.names + layout.Be(fileEntry, 4));

    // A label for the trace, and a function that damages a copy of the bytes in place.
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> corrupt;
    };
    const Case cases[] = {
        {"tree past the end", [&](QByteArray& b) { PutBe(b, 8, quint32(b.size()) + 100, 4); }},
        {"names past the end", [&](QByteArray& b) { PutBe(b, 16, 0xFFFFFF00u, 4); }},
        {"unknown format", [&](QByteArray& b) { PutBe(b, 4, 9, 4); }},
        {"root that is its own child", [&](QByteArray& b) { PutBe(b, layout.Entry(0) + 10, 0, 4); }},
        {"root with a billion children", [&](QByteArray& b) { PutBe(b, layout.Entry(0) + 6, 1000000000u, 4); }},
        // The reader takes the root's children whatever its flags say.
        {"root that is a file with the data of a real one and a million children",
         [&](QByteArray& b) {
             // Clearing the flags turns the root into a file entry, while the child count at +6
             // and the data offset at +10 are then set by hand.
             PutBe(b, layout.Entry(0) + 4, 0, 2);
             PutBe(b, layout.Entry(0) + 6, 1000000u, 4);
             PutBe(b, layout.Entry(0) + 10, layout.Be(fileEntry + 10, 4), 4);
         }},
        {"name past the end", [&](QByteArray& b) { PutBe(b, fileEntry, 0x7FFFFFF0u, 4); }},
        {"data past the end", [&](QByteArray& b) { PutBe(b, fileEntry + 10, 0x7FFFFFF0u, 4); }},
        {"data longer than the file", [&](QByteArray& b) { PutBe(b, fileData, 0x7FFFFFF0u, 4); }},
        {"packed data claiming 2 GB",
         [&](QByteArray& b) {
             // Flag 0x01 marks the entry's data as packed, and the 4 bytes after the data's length
             // word are set to the 2 GB claim.
             PutBe(b, fileEntry + 4, 0x01, 2);
             PutBe(b, fileData + 4, 0x7FFFFFF0u, 4);
         }},
        {"header cut after the magic", [&](QByteArray& b) { b.truncate(10); }},
        // Names that are no single path step send a walk of the tree round in circles.
        {"empty name", [&](QByteArray& b) { PutBe(b, fileName, 0, 2); }},
        {"name \"..\"",
         [&](QByteArray& b) {
             // The name's 2-byte length becomes 2, and the two 2-byte characters that start 6
             // bytes into the name both become '.'.
             PutBe(b, fileName, 2, 2);
             PutBe(b, fileName + 6, '.', 2);
             PutBe(b, fileName + 8, '.', 2);
         }},
        {"name with a slash", [&](QByteArray& b) { PutBe(b, fileName + 6, '/', 2); }},
    };
    // Every case writes the same file name into one folder, so the intact copy at the end is read
    // from exactly where the broken ones were.
    const QString folder = testsupport::FreshFolder(QStringLiteral("corrupt")) + QLatin1Char('/');
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case's label to every failure inside this iteration.
        SCOPED_TRACE(c.what);
        // Each case starts from a new copy of the real bytes, so damage from one case never
        // carries into the next.
        QByteArray bytes = real;
        c.corrupt(bytes);
        ASSERT_TRUE(testsupport::WriteFileBytes(folder + QStringLiteral("VQSlng09.dll"), bytes));
        bool failed = false;
        const cRessource library(QStringLiteral("VQSlng09.dll"), &failed, folder);
        EXPECT_TRUE(failed);
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_TRUE(library.GetString(9).isEmpty());
    }
    // The untouched copy still loads from the same place.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + QStringLiteral("VQSlng09.dll"), real));
    bool failed = true;
    const cRessource library(QStringLiteral("VQSlng09.dll"), &failed, folder);
    EXPECT_FALSE(failed);
    // Loading the intact bytes from the same place shows that each refusal came from the damage,
    // not from the folder or the file name.
    EXPECT_FALSE(library.GetString(9).isEmpty());
}
