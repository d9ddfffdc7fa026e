/*
 * Builds the command line for the first installed viewer in a fixed preference list, using each
 * viewer's own way of passing a page number.
 */
#include "ViewerCommand.h"

namespace viewercommand {

QStringList KnownViewers()
{
    return {QStringLiteral("evince"), QStringLiteral("okular"), QStringLiteral("qpdfview"),
            QStringLiteral("zathura"), QStringLiteral("mupdf"), QStringLiteral("xpdf")};
}

ViewerLaunch CommandFor(const QString& viewer, const QString& programPath, const QString& file, int page)
{
    // This file-only command is what every viewer gets when page is 0 or less.
    ViewerLaunch launch{programPath, {file}};
    if (page <= 0)
        return launch;
    // For example, page 5 with okular gives "-p 5 /abs/file.pdf". mupdf, xpdf and any unlisted
    // name take the number after the file.
    const QString number = QString::number(page);
    if (viewer == QLatin1String("evince"))
        launch.arguments = {QStringLiteral("--page-index=") + number, file};
    else if (viewer == QLatin1String("okular"))
        launch.arguments = {QStringLiteral("-p"), number, file};
    else if (viewer == QLatin1String("qpdfview"))
        launch.arguments = {file + QLatin1Char('#') + number};
    else if (viewer == QLatin1String("zathura"))
        launch.arguments = {QStringLiteral("-P"), number, file};
    else
        launch.arguments = {file, number};
    return launch;
}

std::optional<ViewerLaunch> FindViewer(const QString& file, int page,
                                       const std::function<QString(const QString&)>& findProgram)
{
    for (const QString& viewer : KnownViewers()) {
        // Viewers after the first one with a non-empty path are never looked up.
        const QString path = findProgram(viewer);
        if (!path.isEmpty())
            return CommandFor(viewer, path, file, page);
    }
    return std::nullopt;
}

} // namespace viewercommand
