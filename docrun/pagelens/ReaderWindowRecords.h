#pragma once
// The reader's open windows, kept in a file in the user's runtime folder: one
// record per running reader with its window title, the document and page it
// was asked for and its exact arguments. The help launcher reads it to find
// the reader windows it must close.

#include <QString>
#include <QStringList>

#include <vector>

struct ReaderWindowRecord {
    qint64 pid = 0;
    QString title;
    QString file;
    QString page;
    QStringList arguments;
};

class ReaderWindowRecords {
public:
    static QString FilePath();
    // The records of readers that still run; records left behind by readers
    // that ended without removing theirs are dropped.
    static std::vector<ReaderWindowRecord> Load();
    static bool Add(const ReaderWindowRecord& record);
    static void Remove(qint64 pid);
    // True while pid is a running reader process (not another program that
    // got the number after the reader ended).
    static bool IsRunningReader(qint64 pid);
    static QString ReaderProcessName();
};
