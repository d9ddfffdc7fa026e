#pragma once
// The temporary folder that a target writes its inputs into, in memory where
// the system has a file system there. A target writes thousands of files a
// second: on a disk its rate would follow the disk's load from everything
// else on the machine (and the kernel's write-back of every replaced file),
// while the code under test takes the same paths in either folder.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

class ScratchFolder {
public:
    explicit ScratchFolder(const QString& name) : m_dir(Template(name))
    {
        if (!m_dir.isValid())
            std::abort(); // a harness that cannot write its inputs tests nothing
    }
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
    static QString Template(const QString& name)
    {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
        return QDir(base).filePath(name + QStringLiteral("-XXXXXX"));
    }

    QTemporaryDir m_dir;
};
