#pragma once
// How each PDF viewer of the desktop is asked to open a document at a page.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct ViewerLaunch {
    QString program;
    QStringList arguments;
};

namespace viewercommand {

// The viewers tried, in order of preference.
QStringList KnownViewers();
// The command for one viewer; page 0 or less opens the document at its start.
// file is an absolute path, so no viewer can take it for an option.
ViewerLaunch CommandFor(const QString& viewer, const QString& programPath, const QString& file, int page);
// The first known viewer that findProgram locates (full path, empty when not
// installed).
std::optional<ViewerLaunch> FindViewer(const QString& file, int page,
                                       const std::function<QString(const QString&)>& findProgram);

} // namespace viewercommand
