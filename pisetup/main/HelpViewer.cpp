/*
 * helpViewerRequest checks the folder and the viewer program, picks the manual by language and
 * builds the command line. startHelpViewer refuses while the given QProcess is busy and otherwise
 * starts the request through platform::Processes.
 */
#include "HelpViewer.h"

#include "ApplicationIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace pisetup {

namespace {
const char* const ViewerFile = "Manuscope.exe";
const char* const BannerColour = "ff9900";
} // namespace

std::optional<platform::ProcessRequest> helpViewerRequest(const QString& helpFolder, QLocale::Language language)
{
    const QDir folder(helpFolder);
    // Only the folder and the viewer program are checked here; the manual file itself is not.
    if (!folder.exists() || !QFileInfo(folder.filePath(QString::fromLatin1(ViewerFile))).isFile())
        return std::nullopt;
    // Every language other than German gets the English manual.
    const QString manual = language == QLocale::German ? QStringLiteral("german.pdf") : QStringLiteral("english.pdf");
    platform::ProcessRequest request;
    // The viewer and the manual are given as absolute paths, so the start does not depend on the
    // working directory.
    request.program = folder.absoluteFilePath(QString::fromLatin1(ViewerFile));
    request.arguments = QStringList{QStringLiteral("-esc-to-exit"),
                                    QStringLiteral("-page"),
                                    QStringLiteral("1"),
                                    QStringLiteral("-bgcolor"),
                                    QString::fromLatin1(BannerColour),
                                    QStringLiteral("-title"),
                                    QStringLiteral("velbor Process Interface Setup Utility ")
                                        + QString::fromLatin1(FullVersion),
                                    folder.absoluteFilePath(manual)};
    return request;
}

bool startHelpViewer(QProcess& process, const QString& helpFolder, QLocale::Language language)
{
    // Starting and Running both count as busy here, so a second Help press while the viewer is
    // open starts nothing and returns false.
    if (process.state() != QProcess::NotRunning)
        return false;
    const auto request = helpViewerRequest(helpFolder, language);
    return request && platform::Processes().StartOwned(process, *request);
}

} // namespace pisetup
