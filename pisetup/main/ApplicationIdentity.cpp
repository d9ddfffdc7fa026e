/*
 * Holds the identity constants and sets them on the running application. main calls
 * applyApplicationIdentity right after QApplication is constructed and before the main window
 * exists.
 */
#include "ApplicationIdentity.h"

#include <QCoreApplication>

namespace pisetup {

const char* const OrganizationName = "velbor electronic";
const char* const OrganizationDomain = "velbor-zodadedivu.example";
const char* const FullVersion = "1.0.24056";

namespace {
const char* const ShortVersion = "1.0";
}

QString applicationName()
{
    // ShortVersion is part of the application name, so raising it, say from 1.0 to 1.1, points the
    // settings store somewhere else.
    return QStringLiteral("ardel process interface configurator") + QStringLiteral(" VQS5xx ")
        + QString::fromLatin1(ShortVersion);
}

void applyApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(OrganizationName));
    QCoreApplication::setApplicationName(applicationName());
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(OrganizationDomain));
}

} // namespace pisetup
