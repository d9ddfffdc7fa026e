/*
 * Keeps a JSON array of reader window records in a single file, shared by all reader processes.
 * Every change goes through Update: it holds a lock file, reads the whole array, drops records
 * whose pid is no longer a running reader, applies the change, and writes the array back only if
 * something changed. Whether a process is alive is read from /proc/<pid>/stat by matching the
 * process name and excluding the zombie and dead states.
 */
#include "ReaderWindowRecords.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

namespace {

QString RecordFolder()
{
    // RuntimeLocation is empty where the platform has no runtime folder; the temp folder is used
    // then.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QJsonObject ToJson(const ReaderWindowRecord& record)
{
    return QJsonObject{{QStringLiteral("pid"), record.pid},
                       {QStringLiteral("title"), record.title},
                       {QStringLiteral("file"), record.file},
                       {QStringLiteral("page"), record.page},
                       {QStringLiteral("arguments"), QJsonArray::fromStringList(record.arguments)}};
}

ReaderWindowRecord FromJson(const QJsonObject& object)
{
    ReaderWindowRecord record;
    // A missing or wrong-typed field reads as 0 or empty. A malformed entry therefore gets pid 0,
    // which IsRunningReader rejects, so Update prunes it.
    record.pid = object.value(QStringLiteral("pid")).toInteger();
    record.title = object.value(QStringLiteral("title")).toString();
    record.file = object.value(QStringLiteral("file")).toString();
    record.page = object.value(QStringLiteral("page")).toString();
    for (const QJsonValue& argument : object.value(QStringLiteral("arguments")).toArray())
        record.arguments << argument.toString();
    return record;
}

std::vector<ReaderWindowRecord> ReadAll()
{
    std::vector<ReaderWindowRecord> records;
    QFile file(ReaderWindowRecords::FilePath());
    // If the file is not there yet or cannot be opened, the result is no records.
    if (!file.open(QIODevice::ReadOnly))
        return records;
    // Unparseable JSON, or a top level that is not an array, reads as an empty array. A damaged
    // file thus looks empty and is overwritten by the next Add.
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array())
        records.push_back(FromJson(value.toObject()));
    return records;
}

bool WriteAll(const std::vector<ReaderWindowRecord>& records)
{
    QJsonArray array;
    for (const ReaderWindowRecord& record : records)
        array.append(ToJson(record));
    // QSaveFile writes to a temporary file and replaces the records file only on commit, so a
    // reader never reads half an array.
    QSaveFile file(ReaderWindowRecords::FilePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(array).toJson());
    return file.commit();
}

// Readers start and end concurrently; every change is a read-modify-write
// under one lock. change answers whether it altered the records.
bool Update(const std::function<bool(std::vector<ReaderWindowRecord>&)>& change)
{
    QLockFile lock(ReaderWindowRecords::FilePath() + QStringLiteral(".lock"));
    // If the lock cannot be taken, nothing is read or changed and false is returned.
    if (!lock.lock())
        return false;
    std::vector<ReaderWindowRecord> records = ReadAll();
    const size_t before = records.size();
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const ReaderWindowRecord& r) { return !ReaderWindowRecords::IsRunningReader(r.pid); }),
                  records.end());
    const bool pruned = records.size() != before;
    const bool changed = change(records);
    // The file is written if pruning or the change altered the list. For example, a Load that
    // finds one dead record still rewrites the file without it.
    return (pruned || changed) ? WriteAll(records) : true;
}

bool RemovePid(std::vector<ReaderWindowRecord>& records, qint64 pid)
{
    const size_t before = records.size();
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const ReaderWindowRecord& r) { return r.pid == pid; }),
                  records.end());
    // True when at least one record with this pid was removed.
    return records.size() != before;
}

} // namespace

QString ReaderWindowRecords::FilePath()
{
    return QDir(RecordFolder()).filePath(QStringLiteral("Pagelens-windows.json"));
}

QString ReaderWindowRecords::ReaderProcessName()
{
    return QStringLiteral("Pagelens");
}

bool ReaderWindowRecords::IsRunningReader(qint64 pid)
{
    // A pid of 0 or below never names a reader.
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // Where the stat file cannot be opened, the process counts as ended.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": a zombie has ended already.
    const QByteArray text = stat.readAll();
    // The name lies between the first '(' and the last ')', since a name can itself contain
    // parentheses. The state is the character two past the ')'; in "123 (Pagelens) S 1 ..." it is
    // 'S'.
    const int open = text.indexOf('(');
    const int close = text.lastIndexOf(')');
    if (open < 0 || close < open || close + 2 >= text.size())
        return false;
    const QByteArray name = text.mid(open + 1, close - open - 1);
    const char state = text.at(close + 2);
    // A process with the right name but in state 'Z' or 'X' still counts as ended.
    return name == ReaderProcessName().toLatin1() && state != 'Z' && state != 'X';
}

std::vector<ReaderWindowRecord> ReaderWindowRecords::Load()
{
    std::vector<ReaderWindowRecord> records;
    // Load uses Update only for its pruning. The change returns false, so only pruning can cause a
    // write.
    Update([&](std::vector<ReaderWindowRecord>& running) {
        records = running;
        return false;
    });
    return records;
}

bool ReaderWindowRecords::Add(const ReaderWindowRecord& record)
{
    return Update([&](std::vector<ReaderWindowRecord>& running) {
        // Any earlier record with the same pid is replaced, so no pid ever has two records.
        RemovePid(running, record.pid);
        running.push_back(record);
        return true;
    });
}

void ReaderWindowRecords::Remove(qint64 pid)
{
    // If the lock fails, the record stays until some later Update prunes it once the process has
    // ended.
    Update([&](std::vector<ReaderWindowRecord>& running) { return RemovePid(running, pid); });
}
