/*
 * Free helpers shared across the program: checks of user input (product names, address parts,
 * ports, numbers within limits) that return 0 or a result code, conversions between dotted
 * addresses and their four parts, text shortening and wrapping, formatting in the user's locale,
 * and file and folder helpers. Parsing and formatting of numbers both go through UserNumberLocale.
 * The helpers keep no state between calls; GetWorkFolders changes the process's current folder.
 */
#include "cMisc.h"

#include "cLogFile.h"
#include "DialogService.h"
#include "ResultCodes.h"
#include "SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>

namespace {

const char* const kReservedNames[] = {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8",
                                      "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7",
                                      "LPT8", "LPT9", "CON",  "PRN",  "AUX",  "CLOCK$", "NUL"};

bool IsBadNameChar(QChar c)
{
    const ushort u = c.unicode();
    if (u < 32 || u > 122)
        return true; // from 128 up counts as below 32
    return QStringLiteral("!\"%&'()/:;<=>?[\\]^`@").contains(c);
}

// A number in the platform's notation; false for no number (or infinity).
// Group separators are refused: "1,234" is no number in English, nor
// "1.234" in German, where either would otherwise silently become 1234.
bool ParseFloat(const QString& text, double* value)
{
    bool ok = false;
    *value = UserNumberLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(*value);
}

// The range rule shared by the range checks: below, above, or within.
template <typename T>
int RangeCode(T value, T min, T max)
{
    if (value < min)
        return kResultBelowRange;
    if (value > max)
        return kResultAboveRange;
    return 0;
}

// Returns the ids that ShowRangeMessage takes: 3942 for no number (value set to -1), 3941 below
// lower, 3940 above kLargestValue, else 0. With lower 0, "-0.5" gives 3941.
int CheckFloatLimits(const QString& text, double lower, double* value)
{
    if (!ParseFloat(text, value)) {
        *value = -1;
        return 3942;
    }
    if (*value < lower)
        return 3941;
    if (*value > kLargestValue)
        return 3940;
    return 0;
}

void PutLe16(QByteArray& out, int offset, quint16 v)
{
    out[offset] = static_cast<char>(v & 0xff);
    out[offset + 1] = static_cast<char>(v >> 8);
}

void PutLe32(QByteArray& out, int offset, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

} // namespace

QLocale UserNumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return locale;
}

int CheckProductName(const QString& name)
{
    // The checks run in order and the first failing one decides: empty, longer than 32, a listed
    // device name matched without regard to case ("com1" too), a leading blank, then any refused
    // character.
    if (name.isEmpty())
        return kResultNameEmpty;
    if (name.size() > 32)
        return kResultNameTooLong;
    for (const char* reserved : kReservedNames)
        if (name.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
            return kResultNameReserved;
    if (name.at(0) == QLatin1Char(' '))
        return kResultNameLeadingBlank;
    for (const QChar c : name)
        if (IsBadNameChar(c))
            return kResultNameBadCharacter;
    return 0;
}

QString FirstCharBeyondCodePage(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() <= 0xFF)
            continue;
        // A character above 0xFF that opens a surrogate pair is returned with its partner, so the
        // caller gets the whole character; an unpaired surrogate comes back alone. Text entirely
        // within Latin-1 yields an empty string.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        return text.mid(i, pair ? 2 : 1);
    }
    return QString();
}

// Returns 1 for one to three decimal digits worth at most 255, else 0 and, when log is given, an
// error line naming the failed check; a sign as in "+5" fails the digit check.
int CheckIpOctet(const QString& text, cLogFile* log)
{
    auto fail = [log](const char* reason) {
        if (log)
            log->Write(4, QString::fromLatin1(reason));
        return 0;
    };
    if (text.isEmpty())
        return fail("sEntry = LEER");
    if (text.size() > 3)
        return fail("sEntry.Length > 3");
    for (const QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return fail("charascii <48, >57");
    if (text.toInt() > 255)
        return fail("<0, >255");
    return 1;
}

int IsUsableIpAddress(int a, int b, int c, int d)
{
    if (b == 0 && c == 0 && d == 0) {
        for (int reserved : {0, 10, 14, 24, 39, 127, 128, 192, 224, 240})
            if (a == reserved)
                return 0;
    }
    const int reserved[][4] = {{192, 0, 2, 0},   {192, 88, 99, 0},  {192, 168, 0, 0},   {198, 18, 0, 0},
                               {169, 254, 0, 0}, {172, 16, 0, 0},   {191, 255, 0, 0},   {223, 255, 255, 0}};
    for (const auto& r : reserved)
        if (a == r[0] && b == r[1] && c == r[2] && d == r[3])
            return 0;
    return 1;
}

int IsValidPort(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port >= 1024 && port <= 65535 ? 1 : 0;
}

int CheckScreenResolution()
{
    const platform::SystemInfo& system = platform::System();
    return system.ScreenWidth() >= 1024 && system.ScreenHeight() >= 768 ? 0 : -10030;
}

int CheckPositiveFloat(const QString& text, double* value)
{
    return CheckFloatLimits(text, kSmallestPositiveValue, value);
}

int CheckNonNegativeFloat(const QString& text, double* value)
{
    return CheckFloatLimits(text, 0.0, value);
}

// Unlike CheckFloatLimits, a failed parse sets value to 0 and returns kResultNoNumber, and both
// limits come from the caller; min and max themselves pass.
int CheckFloatRange(const QString& text, double min, double max, double* value)
{
    if (!ParseFloat(text, value)) {
        *value = 0;
        return kResultNoNumber;
    }
    return RangeCode(*value, min, max);
}

int CheckIntRange(const QString& text, int min, int max, int* value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    if (!ok) {
        *value = 0;
        return kResultNoNumber;
    }
    return RangeCode(*value, min, max);
}

QString IpToText(int a, int b, int c, int d)
{
    return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
}

void TextToIp(const QString& text, int* a, int* b, int* c, int* d)
{
    // Missing or non-numeric parts become 0 and parts beyond the fourth are ignored: "10.1" gives
    // 10, 1, 0, 0.
    const QStringList parts = text.split(QLatin1Char('.'));
    int* out[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        *out[i] = parts.value(i).toInt();
}

QString JoinDotted(const QString& a, const QString& b, const QString& c, const QString& d)
{
    return a + QLatin1Char('.') + b + QLatin1Char('.') + c + QLatin1Char('.') + d;
}

bool IsDottedIPv4(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts)
        if (CheckIpOctet(part) == 0)
            return false;
    return true;
}

int GetLocalAddress(QString* address, QString* mask)
{
    address->clear();
    mask->clear();
    const auto interfaces = platform::System().InterfaceAddresses();
    if (interfaces.empty())
        return -1;
    *address = interfaces.front().address;
    *mask = interfaces.front().netmask;
    return 0;
}

QString TwoHexDigits(int id)
{
    return QStringLiteral("%1").arg(id, 2, 16, QLatin1Char('0')).toUpper();
}

QString ShortenText(const QString& text, int n)
{
    // The result keeps n characters: for n = 10 a 15-character text becomes its first 6 plus "
    // ...". With n below 4 the result is " ..." alone, longer than n.
    if (text.size() <= n)
        return text;
    return text.left(qMax(0, n - 4)) + QStringLiteral(" ...");
}

QString WithoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

void SplitAtBlank(const QString& text, int column, QString* first, QString* second)
{
    // The cut is at the last blank before column: "hello world again" with column 10 splits at
    // index 5 into "hello" and "world again". With no blank there, first is empty and all of text
    // goes to second.
    if (text.size() <= column) {
        *first = text;
        second->clear();
        return;
    }
    const int blank = column >= 1 ? text.lastIndexOf(QLatin1Char(' '), column - 1) : -1;
    if (blank < 0) {
        first->clear();
        *second = text;
        return;
    }
    *first = text.left(blank);
    *second = text.mid(blank + 1);
}

QString WrapLines(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word longer than width still takes a line of its own; runs of blanks collapse because
        // empty parts are skipped.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

QString FormatByMagnitude(double x)
{
    // 123.4 gives "123", 12.34 gives "12.3", 1.234 gives "1.23"; any negative number keeps two
    // decimals.
    return UserNumberLocale().toString(x, 'f', x >= 100 ? 0 : (x >= 10 ? 1 : 2));
}

QString FormatTwoDecimals(double x)
{
    return FormatFixed(x, 2);
}

QString FormatFixed(double x, int decimals)
{
    return UserNumberLocale().toString(x, 'f', decimals);
}

int RoundToFive(int n)
{
    // Rounds to the nearest multiple of five: 7 gives 5, 8 gives 10. A negative n that is no
    // multiple returns 0.
    const int remainder = n % 5;
    if (remainder == 0)
        return n;
    if (n < 0)
        return 0;
    return remainder <= 2 ? n - remainder : n + (5 - remainder);
}

bool FloatsEqual(float a, float b)
{
    return std::fabs(a - b) < 0.01f;
}

long long FileSizeOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

void GetProgramVersion(QString* majorMinor, QString* build)
{
    const QStringList parts = platform::System().GetProgramVersion().fileVersion.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return;
    *majorMinor = parts[0] + QLatin1Char('.') + parts[1];
    *build = parts[3].rightJustified(4, QLatin1Char('0'));
}

int GetWorkFolders(const QString& folder, const QString& subfolder, QString* workFolder, QString* libraryFolder)
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (appData.isEmpty() || !QDir().mkpath(appData))
        return kResultNoAppDataFolder;
    QDir dir(appData);
    // Changes the process's current folder: to the data location, then into folder when it can be
    // made. A failed subfolder is not reported; the returned work path names it anyway.
    QDir::setCurrent(appData);
    if (dir.mkpath(folder) && dir.cd(folder)) {
        QDir::setCurrent(dir.path());
        dir.mkpath(subfolder);
    }
    *workFolder = QDir(appData).filePath(folder) + QLatin1Char('/') + subfolder + QLatin1Char('/');
    *libraryFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/lib/");
    return 0;
}

void FatalError(const QString& text)
{
    platform::MessageBoxRequest request;
    request.text = QStringLiteral("Fatal Error : ") + text;
    request.caption = QStringLiteral("Fatal Error");
    request.icon = platform::BoxIcon::Stop;
    platform::Dialogs().ShowMessage(request);
    // std::_Exit ends the process at once, running no destructors and no atexit handlers.
    std::_Exit(1);
}

int SaveViewBitmap(const QString& fileName, const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    // Each BMP row is padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
    const int rowSize = (width * 3 + 3) & ~3;
    const quint32 imageSize = static_cast<quint32>(rowSize) * static_cast<quint32>(height);

    // 54 bytes of file and info header precede the pixels; the positive height stored below makes
    // rows run bottom up, hence the reversed scan line.
    QByteArray data(54 + static_cast<int>(imageSize), '\0');
    data[0] = 'B';
    data[1] = 'M';
    PutLe32(data, 2, 54 + imageSize);
    PutLe32(data, 10, 54);
    PutLe32(data, 14, 40);
    PutLe32(data, 18, static_cast<quint32>(width));
    PutLe32(data, 22, static_cast<quint32>(height));
    PutLe16(data, 26, 1);
    PutLe16(data, 28, 24);
    PutLe32(data, 30, 0);
    PutLe32(data, 34, imageSize);
    for (int y = 0; y < height; ++y) {
        const uchar* source = rgb.constScanLine(height - 1 - y);
        char* row = data.data() + 54 + y * rowSize;
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<char>(source[x * 3 + 2]); // the file holds blue, green, red
            row[x * 3 + 1] = static_cast<char>(source[x * 3 + 1]);
            row[x * 3 + 2] = static_cast<char>(source[x * 3]);
        }
    }
    return WriteWholeFile(fileName, data) == 0 ? 0 : kResultFileNotWritten;
}

int WriteWholeFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so a failed write
    // leaves any earlier file as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit() ? 0 : -1;
}
