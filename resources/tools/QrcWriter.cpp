/*
 * Builds the rcc collection file for the staging folder. Every file in it and its subfolders is
 * listed once, sorted by relative path, under the root prefix. Each file gets its relative path as
 * alias and its absolute path as source. An empty folder or a failed open or short write fails
 * with a message in error.
 */
#include "QrcWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

namespace resgen {

bool WriteQrc(const QString& stagingFolder, const QString& qrcPath, QString& error)
{
    const QDir staging(stagingFolder);
    QStringList files;
    QDirIterator it(stagingFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << staging.relativeFilePath(it.next());
    // Sorting keeps the output the same from run to run whatever order the directory walk returns.
    files.sort();
    if (files.isEmpty()) {
        error = stagingFolder + QStringLiteral(": nothing to put into the library");
        return false;
    }
    QByteArray out = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString& file : files)
        out += "  <file alias=\"" + file.toUtf8() + "\">" + staging.absoluteFilePath(file).toUtf8() + "</file>\n";
    out += "</qresource>\n</RCC>\n";
    QFile qrc(qrcPath);
    // A short write counts as failure as well as a failed open.
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrc.write(out) != out.size()) {
        error = qrcPath + QStringLiteral(": cannot be written");
        return false;
    }
    return true;
}

} // namespace resgen
