// Writes a firmware image that the simulated sensor takes, for the update
// from the main program's File menu: the software of a file, or bytes of a
// fixed pattern, behind the sensor's header, which names the software
// version the sensor reports once it has taken the image.

#include "FirmwareImage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

// Exits with 2 for wrong usage: a wrong count of positional arguments, or a version or size that
// is not a whole number of 0 or more. Exits with 1 when a file cannot be read or written. On
// success it prints the image's path, its size in bytes and the version it carries.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("sensorsim-firmware");
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes a firmware image that the simulated sensor accepts.");
    parser.addHelpOption();
    // The default is given as text, so parser.value(size) yields "100000" when --size is absent,
    // and the toInt check below passes for it as for any given number.
    const QCommandLineOption size("size", "Bytes of patterned software in the image (default 100000).", "bytes",
                                  "100000");
    const QCommandLineOption software("software", "A file whose contents become the image's software.", "file");
    const QCommandLineOption version("version",
                                     QString("The software version the sensor reports once it has taken the image "
                                             "(default %1).")
                                         .arg(sensorsim::kDefaultFirmwareVersion),
                                     "number", QString::number(sensorsim::kDefaultFirmwareVersion));
    parser.addOptions({size, software, version});
    parser.addPositionalArgument("image", "The image file to write.");
    parser.process(app);
    // Exactly one image path is needed; showHelp prints the help and ends the process with exit
    // code 2, so nothing below runs without a path.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    bool versionIsNumber = false;
    // toInt fails on text such as "1.5" or "abc" and on numbers beyond int, leaving
    // versionIsNumber false; a well-formed negative such as "-3" gets past toInt and is caught by
    // the second test.
    const int softwareVersion = parser.value(version).toInt(&versionIsNumber);
    if (!versionIsNumber || softwareVersion < 0) {
        std::fprintf(stderr, "sensorsim-firmware: --version takes a number, 0 or more\n");
        return 2;
    }
    QByteArray image;
    // A named software file takes precedence: when --software is set, --size is neither read nor
    // checked, even if it holds no number.
    if (parser.isSet(software)) {
        QFile input(parser.value(software));
        if (!input.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "sensorsim-firmware: cannot read %s\n", qPrintable(input.fileName()));
            return 1;
        }
        image = sensorsim::MakeFirmwareImage(input.readAll(), softwareVersion);
    } else {
        bool number = false;
        const int bytes = parser.value(size).toInt(&number);
        if (!number || bytes < 0) {
            std::fprintf(stderr, "sensorsim-firmware: --size takes a number of bytes\n");
            return 2;
        }
        image = sensorsim::MakeFirmwareImage(bytes, softwareVersion);
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or short write leaves any file already at that path as it was.
    QSaveFile output(parser.positionalArguments().front());
    if (!output.open(QIODevice::WriteOnly) || output.write(image) != image.size() || !output.commit()) {
        std::fprintf(stderr, "sensorsim-firmware: cannot write %s\n", qPrintable(output.fileName()));
        return 1;
    }
    // The size is cast to long long so that it matches %lld whatever integer type QByteArray::size
    // returns.
    std::printf("sensorsim-firmware: %s, %lld bytes, software version %d\n", qPrintable(output.fileName()),
                static_cast<long long>(image.size()), softwareVersion);
    return 0;
}
