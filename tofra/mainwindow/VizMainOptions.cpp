/*
 * Turns command-line words into start switches. Each recognised word sets its flags, unknown words
 * are skipped, and a later word overwrites flags an earlier one set.
 */
#include "VizMainOptions.h"

T_StartSwitches ParseStartSwitches(const QStringList& arguments)
{
    T_StartSwitches switches;
    for (const QString& argument : arguments) {
        const QString word = argument.toLower();
        if (word == QLatin1String("log")) {
            switches.logging = true;
            switches.verbose = false;
            switches.header = true;
            switches.deleteLog = true;
        } else if (word == QLatin1String("debug")) {
            switches.logging = true;
            switches.verbose = true;
            switches.header = true;
            switches.deleteLog = false;
        } else if (word == QLatin1String("-timeouts")) {
            switches.timeoutsEnabled = false;
        } else if (word == QLatin1String("service")) {
            switches.serviceMode = true;
            switches.logging = true;
            switches.verbose = true;
            switches.header = true;
            switches.deleteLog = false;
        }
    }
    return switches;
}
