#pragma once
// What the start of the main window takes from outside: the command line,
// where the libraries and the registry store lie, and whether the worker
// threads start. The program passes its real ones; tests pass temporary ones.

#include <QString>
#include <QStringList>

struct VizMainOptions {
    // The command-line arguments after the program name.
    QStringList arguments;
    // The folder of the resource libraries, with a trailing separator; empty
    // for "lib/" beside the program.
    QString libraryFolder;
    // The folder of the help launcher, its reader and its table; empty for
    // the program's own folder.
    QString programFolder;
    // The registry store's file; empty for the user's configuration folder.
    QString registryFile;
    // False runs the window without its worker threads (its dispatcher alone).
    bool startWorkerThreads = true;
    // False leaves out the fixed waits of the start (splash steps, first
    // showing), for tests and the start-up benchmark.
    bool fixedWaits = true;
};

// What the switches of the command line ask for.
struct T_StartSwitches {
    bool logging = false;
    bool verbose = false;
    bool header = false;
    bool timeoutsEnabled = true;
    bool serviceMode = false;
    // Whether the start-up log is deleted at the end of the constructor.
    bool deleteLog = true;
};

// "log", "debug", "service" and "-timeouts", compared lower-cased; an
// argument matches one switch at most, and of "log", "debug" and "service"
// the last one given decides whether the log is deleted.
T_StartSwitches ParseStartSwitches(const QStringList& arguments);
