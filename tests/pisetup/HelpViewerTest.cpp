/*
 * Checks the helpers that build and start the help viewer. For each locale, the request names the
 * viewer program and the manual for that language. A missing folder or a missing viewer yields no
 * request, and one QProcess runs at most one viewer at a time. A shell script under the viewer's
 * file name logs each start's arguments and keeps running until an "end" file appears.
 */
#include "HelpViewer.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {
// A stand-in viewer that writes its arguments and runs until it is told to end.
QString MakeViewer(const QString& folder)
{
    // The script appends each argument on its own line to started.txt, then polls every 0.05 s for
    // the "end" file.
    const QString path = QDir(folder).filePath(QStringLiteral("Manuscope.exe"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/started.txt\"\n"
               "while [ ! -e \"$(dirname \"$0\")/end\" ]; do sleep 0.05; done\n");
    file.close();
    // Owner execute permission lets QProcess run the script directly through its shebang line.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Counts starts by the "-esc-to-exit" argument that opens every request, and returns 0 while no
// start has written the log.
int Starts(const QString& folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("started.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(file.readAll().count("-esc-to-exit"));
}
} // namespace

TEST(HelpViewer, TheRequestNamesTheManualOfTheLanguage)
{
    const QString folder = testsupport::FreshFolder(QStringLiteral("doc"));
    MakeViewer(folder);
    const struct {
        QLocale::Language language;
        const char* manual;
    } cases[] = {{QLocale::German, "german.pdf"}, {QLocale::English, "english.pdf"}, {QLocale::French, "english.pdf"}};
    for (const auto& c : cases) {
        const auto request = pisetup::helpViewerRequest(folder, c.language);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->program, QDir(folder).absoluteFilePath(QStringLiteral("Manuscope.exe")));
        EXPECT_EQ(request->arguments,
                  (QStringList{"-esc-to-exit", "-page", "1", "-bgcolor", "ff9900", "-title",
                               "velbor Process Interface Setup Utility 1.0.24056",
                               QDir(folder).absoluteFilePath(QString::fromLatin1(c.manual))}));
    }
}

TEST(HelpViewer, AMissingFolderOrViewerStartsNothing)
{
    const QString folder = testsupport::FreshFolder(QStringLiteral("empty"));
    // An existing folder without the viewer, and a folder that does not exist, both yield no
    // request.
    EXPECT_FALSE(pisetup::helpViewerRequest(folder, QLocale::English));
    EXPECT_FALSE(pisetup::helpViewerRequest(folder + QStringLiteral("/missing"), QLocale::English));
    QProcess process;
    EXPECT_FALSE(pisetup::startHelpViewer(process, folder, QLocale::English));
}

TEST(HelpViewer, ARunningViewerBlocksTheNextStartAndEndsWithItsProcessObject)
{
    const QString folder = testsupport::FreshFolder(QStringLiteral("running"));
    MakeViewer(folder);
    auto process = std::make_unique<QProcess>();
    ASSERT_TRUE(pisetup::startHelpViewer(*process, folder, QLocale::English));
    // While the first viewer runs, the same process object refuses a second start.
    EXPECT_FALSE(pisetup::startHelpViewer(*process, folder, QLocale::English));

    // Creating "end" lets the script exit. The file is removed again so the next start keeps
    // running.
    QFile(QDir(folder).filePath(QStringLiteral("end"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(process->waitForFinished(10000));
    QFile::remove(QDir(folder).filePath(QStringLiteral("end")));
    ASSERT_TRUE(pisetup::startHelpViewer(*process, folder, QLocale::English));
    // The script writes its log after starting, so the count is polled until both starts appear.
    ASSERT_TRUE(testsupport::WaitFor([&] { return Starts(folder) == 2; }));

    const qint64 pid = process->processId();
    // Destroying the QProcess must end the viewer; the check looks for the pid's /proc entry.
    process.reset();
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(pid))) << "the viewer ends with its process object";
}
