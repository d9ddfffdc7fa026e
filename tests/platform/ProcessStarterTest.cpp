/*
 * Tests the process starters. The Qt starter runs a program detached in a given folder, with each
 * argument passed as its own word, and reports a program that cannot start. The recording starter,
 * once installed through SetProcessStarter, answers through Processes() and logs each request
 * while returning the result it was given.
 */
#include "ProcessStarter.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace platform;

TEST(QtProcessStarter, ArgumentsReachTheProgramUnchangedWithoutAShell)
{
    const QString folder = testsupport::FreshFolder(QStringLiteral("proc"));
    const QString out = QDir(folder).filePath(QStringLiteral("args.txt"));
    // The shell here is the program being run, not a shell around it: the
    // hostile argument must arrive as one literal word.
    const QString hostile = QStringLiteral("; touch %1/pwned $(id) `id` \"quoted\"").arg(folder);
    QtProcessStarter starter;
    // sh -c takes the word after the script as $0, so "sh" fills $0 and the hostile text becomes
    // $1; the script prints the working folder and $1, one per line.
    ASSERT_TRUE(starter.StartDetached(ProcessRequest{
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("printf '%s\\n' \"$PWD\" \"$1\" > args.txt"), QStringLiteral("sh"), hostile},
        folder}));
    // The program runs detached, so the test polls until the output file has content.
    ASSERT_TRUE(testsupport::WaitFor([&] { return QFile(out).size() > 0; }));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(QDir(lines.value(0)).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_EQ(lines.value(1), hostile);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/pwned")));
}

TEST(QtProcessStarter, AMissingProgramIsReported)
{
    QtProcessStarter starter;
    EXPECT_FALSE(starter.StartDetached(ProcessRequest{QStringLiteral("/nonexistent/program"), {}, QString()}));
}

TEST(RecordingProcessStarter, Records)
{
    RecordingProcessStarter starter;
    // Reset to nullptr at the end so the recorder, a local, is not left installed.
    SetProcessStarter(&starter);
    starter.SetResult(false);
    EXPECT_FALSE(Processes().StartDetached(ProcessRequest{QStringLiteral("Docrun"), {QStringLiteral("a")}, QString()}));
    EXPECT_FALSE(Processes().OpenUrl(QStringLiteral("https://example.invalid/")));
    ASSERT_EQ(starter.Started().size(), 1u);
    EXPECT_EQ(starter.Started()[0].arguments, QStringList{QStringLiteral("a")});
    EXPECT_EQ(starter.OpenedUrls().size(), 1);
    SetProcessStarter(nullptr);
}
