// Build-time tool that prepares the content of one resource library in a
// staging folder, then lists it for rcc:
//   tofra_resgen strings <staging> <table> <column> [<table> <column> ...]
//   tofra_resgen graphics <staging>
//   tofra_resgen qrc <staging> <file.qrc>

#include "Pictures.h"
#include "QrcWriter.h"
#include "StringTable.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// The exit code 1 is returned so that each mode can hand Fail's result straight back from main.
int Fail(const QString& message)
{
    QTextStream(stderr) << "tofra_resgen: " << message << '\n';
    return 1;
}

int Strings(const QStringList& args)
{
    // args[0] is the mode and args[1] the staging folder; the rest are table/column pairs. An even
    // size of at least 4 means at least one complete pair, as in "strings out a.tsv 1".
    if (args.size() < 4 || args.size() % 2 != 0)
        return Fail(QStringLiteral("strings <staging> <table> <column> ..."));
    QMap<int, QString> texts;
    QString error;
    // All tables fill one map in the given order, and ReadTable reports a repeated identifier. A
    // column that is not a number becomes 0 through toInt.
    for (int i = 2; i + 1 < args.size(); i += 2)
        if (!resgen::ReadTable(args[i], args[i + 1].toInt(), texts, error))
            return Fail(error);
    QDir().mkpath(args[1]);
    if (!resgen::WriteStrings(QDir(args[1]).filePath(QStringLiteral("strings.tsv")), texts, error))
        return Fail(error);
    return 0;
}

int Graphics(const QStringList& args)
{
    if (args.size() != 2)
        return Fail(QStringLiteral("graphics <staging>"));
    std::vector<resgen::Picture> all;
    // The four parts are concatenated in this order. Two pictures of the same kind and id make
    // WritePictures fail.
    for (auto part : {resgen::ToolbarGlyphs, resgen::OutputPictures, resgen::Scenes, resgen::IconsAndCursors}) {
        std::vector<resgen::Picture> pictures = part();
        all.insert(all.end(), pictures.begin(), pictures.end());
    }
    QString error;
    if (!resgen::WritePictures(args[1], all, error))
        return Fail(error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform must be set before QGuiApplication is created, so that the tool can paint
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // mid(1) drops the program name, so args[0] is the mode.
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("strings"))
        return Strings(args);
    if (mode == QLatin1String("graphics"))
        return Graphics(args);
    if (mode == QLatin1String("qrc") && args.size() == 3) {
        QString error;
        return resgen::WriteQrc(args[1], args[2], error) ? 0 : Fail(error);
    }
    return Fail(QStringLiteral("unknown mode; see the comment at the top of main.cpp"));
}
