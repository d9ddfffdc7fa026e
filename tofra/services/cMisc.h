#pragma once
// Checks of what the user types, address and number helpers, the program's
// version, its work folders and the screenshot file: free functions the
// windows and services share. They keep no state.

#include <QLocale>
#include <QString>

class QImage;
class cLogFile;

// Product names: 0, or -19011 empty, -19010 longer than 32 characters,
// -19014 a reserved device name, -19013 a leading blank, -19012 a bad character.
int CheckProductName(const QString& name);
// The first character of text that the sensor's 8-bit code page (Latin-1)
// cannot hold, a surrogate pair as one; empty when there is none.
QString FirstCharBeyondCodePage(const QString& text);
// One address octet: 1 valid, 0 invalid (the reason is logged at level 4).
int CheckIpOctet(const QString& text, cLogFile* log = nullptr);
// 0 for the reserved network addresses, 1 otherwise.
int IsUsableIpAddress(int a, int b, int c, int d);
int IsValidPort(const QString& text);
// 0, or -10030 when the screen is smaller than 1024 x 768.
int CheckScreenResolution();

// The platform's notation of the numbers users type and read: its decimal
// separator and no group separator, read or written.
QLocale UserNumberLocale();
// The float checks answer with language-text identifiers for the range message:
// 3942 not a number, 3941 too small, 3940 too big. CheckPositiveFloat takes
// kSmallestPositiveValue to kLargestValue, CheckNonNegativeFloat 0 to kLargestValue.
constexpr double kSmallestPositiveValue = 0.01;
constexpr double kLargestValue = 99999.99;
int CheckPositiveFloat(const QString& text, double* value);
int CheckNonNegativeFloat(const QString& text, double* value);
// -19050 below, -19051 above, -19052 not a number.
int CheckFloatRange(const QString& text, double min, double max, double* value);
int CheckIntRange(const QString& text, int min, int max, int* value);

// A number from the sensor as a whole number (truncated); invalid when it is
// not a number, infinite or outside the int range, where a plain conversion
// would be undefined. Inline: the 2D view converts every pixel with it.
inline int IntOrInvalid(double value, int invalid)
{
    // The bounds as doubles are exact; truncation keeps anything strictly
    // between them inside the int range.
    constexpr double lowest = -2147483649.0;
    constexpr double highest = 2147483648.0;
    if (!(value > lowest && value < highest))
        return invalid;
    return static_cast<int>(value);
}

QString IpToText(int a, int b, int c, int d);
// The four numbers of a dotted address (missing parts are 0).
void TextToIp(const QString& text, int* a, int* b, int* c, int* d);
QString JoinDotted(const QString& a, const QString& b, const QString& c, const QString& d);
// Four decimal numbers of 0 to 255 (one to three digits each) joined by points.
bool IsDottedIPv4(const QString& text);
// The PC's first interface: 0, or -1 when the interfaces cannot be read.
int GetLocalAddress(QString* address, QString* mask);

QString ShortenText(const QString& text, int n);
QString WithoutTrailingBlanks(QString text);
// A language identifier as the libraries and the help launcher name it: two
// upper-case hexadecimal digits (10 gives "0A").
QString TwoHexDigits(int id);
void SplitAtBlank(const QString& text, int column, QString* first, QString* second);
// The words in lines of at most width characters, joined by "\n"; a word
// longer than width stands alone on its line.
QString WrapLines(const QString& text, int width);
QString FormatByMagnitude(double x);
QString FormatTwoDecimals(double x);
// Fixed notation with the given decimals, in the platform's notation.
QString FormatFixed(double x, int decimals);
int RoundToFive(int n);
bool FloatsEqual(float a, float b);
long long FileSizeOf(const QString& path);

// major.minor and the build number as four digits; both unchanged when the
// program carries no version.
void GetProgramVersion(QString* majorMinor, QString* build);
// The work folder (application data + folder + subfolder) and the library
// folder (the program's folder + "lib/"); 0, or -10001 without an
// application-data folder. Leaves the current directory at the application
// data folder + folder.
int GetWorkFolders(const QString& folder, const QString& subfolder, QString* workFolder, QString* libraryFolder);
// Shows "Fatal Error : " + text and ends the process at once.
[[noreturn]] void FatalError(const QString& text);
// Writes the picture as a 24-bit bottom-up BMP file; 0, or
// kResultFileNotWritten when the file cannot be written.
int SaveViewBitmap(const QString& fileName, const QImage& picture);
// Writes the bytes as the whole file, through a temporary file and a rename:
// a failed or cut-off write leaves the file that was there. 0, or -1.
int WriteWholeFile(const QString& fileName, const QByteArray& bytes);
