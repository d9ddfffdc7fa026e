#pragma once
// Who the configurator is to the framework: the organization and application
// names locate its settings store, so a different name starts afresh.

#include <QString>

namespace pisetup {

extern const char* const OrganizationName;
extern const char* const OrganizationDomain;
// "1.0.24056", shown in the window title, the help viewer and the about dialog.
extern const char* const FullVersion;

// "ardel process interface configurator VQS5xx 1.0"
QString applicationName();
// Sets the three names on the running application.
void applyApplicationIdentity();

} // namespace pisetup
