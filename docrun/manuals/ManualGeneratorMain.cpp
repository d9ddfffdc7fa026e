// manualgen: makes the manuals and the help table at build time.
//   manualgen <table file> <documentation folder> <row>=<source>=<manual file> ...

#include "HelpTableWriter.h"
#include "ManualPdfWriter.h"
#include "ManualSource.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

int Fail(const QString& text)
{
    std::fputs(qPrintable(QStringLiteral("manualgen: ") + text + QLatin1Char('\n')), stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4)
        return Fail(QStringLiteral("usage: manualgen <table file> <documentation folder> <row>=<source>=<manual> ..."));
    const QString tablePath = arguments.at(1);
    const QDir documentation(arguments.at(2));
    if (!QDir().mkpath(documentation.path()))
        return Fail(QStringLiteral("cannot create ") + documentation.path());

    std::vector<HelpTableRow> rows;
    for (int i = 3; i < arguments.size(); ++i) {
        const QStringList parts = arguments.at(i).split(QLatin1Char('='));
        bool ok = false;
        const int row = parts.value(0).toInt(&ok);
        if (parts.size() != 3 || !ok || row < 0 || row > 31)
            return Fail(QStringLiteral("bad manual argument ") + arguments.at(i));
        QFile sourceFile(parts.at(1));
        if (!sourceFile.open(QIODevice::ReadOnly))
            return Fail(QStringLiteral("cannot read ") + parts.at(1));
        QString error;
        const ManualSource source = ManualSource::Parse(QString::fromUtf8(sourceFile.readAll()), error);
        if (!error.isEmpty())
            return Fail(parts.at(1) + QStringLiteral(": ") + error);
        const std::map<int, int> pages = ManualPdfWriter::Write(source, documentation.filePath(parts.at(2)));
        if (pages.empty())
            return Fail(QStringLiteral("cannot write ") + documentation.filePath(parts.at(2)));
        rows.push_back(HelpTableRow{row, parts.at(2), pages});
    }

    QSaveFile table(tablePath);
    if (!table.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write ") + tablePath);
    table.write(helptablewriter::Format(rows));
    if (!table.commit())
        return Fail(QStringLiteral("cannot write ") + tablePath);
    return 0;
}
