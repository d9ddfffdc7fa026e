// The benchmark command's table and exit status, with stub programs in
// place of the benchmarks (TOFRA_BENCH_PROGRAMS): each row a program prints
// appears in the table with the load column, a program that ends in failure
// without a failed row gets one, the failed rows are counted, and the
// command fails exactly when a row failed.

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// A stub benchmark program: its file name, the text it prints, and the status it exits with.
struct Stub {
    const char* name;
    const char* rows; // what the program prints
    int exitCode;
};

// One scenario: the stubs in its folder, whether the command should succeed, the failed-row count
// it must print, and the starts of lines its table must hold.
struct BenchCase {
    const char* name;
    std::vector<Stub> stubs;
    bool succeeds;
    int failedRows;
    std::vector<const char*> tableRows; // the start of rows the table holds
};

bool WriteStub(const QString& folder, const Stub& stub)
{
    QFile file(QDir(folder).filePath(QLatin1String(stub.name)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Writes a shell script that prints the rows through printf '%s', so they come out as written,
    // and then exits with the stub's code.
    file.write(QByteArray("#!/bin/sh\nprintf '%s' '") + stub.rows + "'\nexit " + QByteArray::number(stub.exitCode)
               + "\n");
    file.close();
    // Owner read, write and execute permissions make the stub runnable. The result is false if the
    // file cannot be opened or its permissions cannot be set.
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(BenchCommand, TheTableHoldsEveryRowAndTheCommandFailsExactlyWhenARowFailed)
{
    const char* pass = "| start-up | 1.0 s | goal | 2.0 s | 0.50 | 1.00 | PASS |\n";
    const char* fail = "| pictures | 9 fps | goal | 20 fps | 0.45 | 1.00 | FAIL |\n";
    const BenchCase cases[] = {
        {.name = "every row passes",
         .stubs = {{"a_start", pass, 0}},
         .succeeds = true,
         .failedRows = 0,
         .tableRows = {"| start-up | 1.0 s | goal | 2.0 s | 0.50 | 1.00 | PASS | "}},
        {.name = "a failed row",
         .stubs = {{"a_start", pass, 0}, {"b_pictures", fail, 1}},
         .succeeds = false,
         .failedRows = 1,
         .tableRows = {"| start-up | 1.0 s | goal | 2.0 s | 0.50 | 1.00 | PASS | ",
                       "| pictures | 9 fps | goal | 20 fps | 0.45 | 1.00 | FAIL | "}},
        {.name = "a program that fails without a row",
         .stubs = {{"a_start", pass, 0}, {"c_crash", "", 3}},
         .succeeds = false,
         .failedRows = 1,
         .tableRows = {"| start-up |", "| c_crash | failed (exit 3, see "}},
    };
    for (const BenchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so stubs from one case never run in the next.
        const QString programs = testsupport::FreshFolder(QStringLiteral("bench")) + QStringLiteral("/programs");
        ASSERT_TRUE(QDir().mkpath(programs));
        for (const Stub& stub : c.stubs)
            ASSERT_TRUE(WriteStub(programs, stub));

        QProcess bench;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TOFRA_BENCH_PROGRAMS"), programs);
        bench.setProcessEnvironment(environment);
        // The script is started by its relative path, so the working directory must be the source
        // tree.
        bench.setWorkingDirectory(QStringLiteral(TOFRA_SOURCE_DIR));
        bench.start(QStringLiteral("bash"), {QStringLiteral("scripts/bench")});
        // Allows the command two minutes to finish before the case fails.
        ASSERT_TRUE(bench.waitForFinished(120000)) << "the command did not end";
        const QString table = QString::fromLocal8Bit(bench.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(bench.readAllStandardError());
        // Only a normal exit makes the exit code meaningful for the success check.
        ASSERT_EQ(bench.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(bench.exitCode() == 0, c.succeeds) << table.toStdString() << errors.toStdString();

        const QStringList lines = table.split(QLatin1Char('\n'));
        for (const char* row : c.tableRows) {
            const bool found = std::any_of(lines.begin(), lines.end(),
                                           [row](const QString& line) { return line.startsWith(QLatin1String(row)); });
            EXPECT_TRUE(found) << row << "\n" << table.toStdString();
        }
        // The summary line must match exactly, with the count of failed rows.
        EXPECT_TRUE(lines.contains(QStringLiteral("Failed rows: ") + QString::number(c.failedRows)))
            << table.toStdString();
    }
}
