#pragma once
// The outside help viewer: the manual of the current language, opened from
// the "Documentation" folder beside the program.

#include "ProcessStarter.h"

#include <QLocale>
#include <QString>

#include <optional>

class QProcess;

namespace pisetup {

// The viewer's start, or nothing when the folder or the viewer is missing.
std::optional<platform::ProcessRequest> helpViewerRequest(const QString& helpFolder, QLocale::Language language);
// Starts the viewer on process unless one started there still runs; true
// when a viewer was started.
bool startHelpViewer(QProcess& process, const QString& helpFolder, QLocale::Language language);

} // namespace pisetup
