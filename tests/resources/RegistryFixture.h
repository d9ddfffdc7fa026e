/*
 * Prepares the inputs a cRegistry needs and opens one on a given file. LoadRegistryDefaults reads
 * strings from the default and English libraries in the lib folder beside the test binaries and
 * collects them in a RegistryDefaults. OpenRegistry creates a cRegistry on a file and hands it
 * those application definitions and default records. Tests load the defaults once and may open
 * several registries on the same file, each acting as a separate program run.
 */
#pragma once
// A registry store in a fresh file, with the application definitions and
// default records the main window takes from the built default and English
// libraries.

#include "TestEnvironment.h"
#include "cRegistry.h"
#include "cRessource.h"

#include <QDir>

#include <memory>

struct RegistryDefaults {
    T_ProgAppDefs appDefs;
    T_Bookmark connection;
    T_DefaultGrafics grafics;
};

inline RegistryDefaults LoadRegistryDefaults()
{
    const QString lib = QDir(testsupport::BinFolder()).filePath(QStringLiteral("lib")) + QLatin1Char('/');
    bool failed = false;
    const cRessource defaults(QStringLiteral("VQScmndef.dll"), &failed, lib);
    const cRessource english(QStringLiteral("VQSlng09.dll"), &failed, lib);
    RegistryDefaults d;
    // Position i of this table fills application definition i. Entries 1 and 2 have id 0, so they
    // start empty and are set by hand below.
    const int appDefIds[20] = {20021, 0,     0,     20000, 20010, 20051, 20054, 20065, 20066, 20067,
                               20300, 20301, 20302, 20303, 20304, 20306, 20305, 20307, 20308, 20309};
    for (int i = 0; i < 20; ++i)
        d.appDefs[static_cast<std::size_t>(i)] = appDefIds[i] ? defaults.GetString(appDefIds[i]) : QString();
    // cRegistryTest expects the key name "ardel tofrA 1.4" and the version "1.4.0007", so entries
    // 1 and 2 make up the stored version.
    d.appDefs[1] = QStringLiteral("1.4");
    d.appDefs[2] = QStringLiteral("0007");
    // Entry 6 gets ".dll" added to the string read from the default library.
    d.appDefs[6] += QStringLiteral(".dll");
    d.connection.Name = english.GetLanguageText(3016);
    d.connection.Location = english.GetLanguageText(3017);
    d.connection.IPAddress = defaults.GetDefaultText(20060);
    d.connection.SubnetMask = defaults.GetDefaultText(20061);
    d.connection.DHCP = defaults.GetDefaultText(20062);
    d.connection.XMLRPCPort = defaults.GetDefaultText(20063);
    // Position i of this table fills grafics entry i. The tests read entry 0 back as ExamPix and
    // entry 6 as MonModeGridCol.
    const int graficsIds[7] = {20200, 20201, 20202, 20203, 20204, 20205, 20102};
    for (int i = 0; i < 7; ++i)
        d.grafics[static_cast<std::size_t>(i)] = defaults.GetString(graficsIds[i]);
    return d;
}

inline std::unique_ptr<cRegistry> OpenRegistry(const QString& file, const RegistryDefaults& d)
{
    // The caller owns the registry through the returned pointer, and each call opens a fresh
    // object on the same file.
    auto registry = std::make_unique<cRegistry>(file);
    registry->SetAppDefs(d.appDefs);
    registry->SetDefaultRecords(d.connection, d.grafics);
    return registry;
}
