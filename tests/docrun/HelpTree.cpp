/*
 * Builds the folder layout a launcher test needs under a fresh folder. The constructor makes the
 * work folder. The Add methods then put a reader program, a table and manuals in the documentation
 * folder beside it. Every write goes through WriteFile, which does nothing when the file cannot be
 * opened, so a failed setup shows only in the test's own expectations.
 */
#include "HelpTree.h"

#include "TestEnvironment.h"

HelpTree::HelpTree(const QString& name)
    : m_root(testsupport::FreshFolder(name))
{
    QDir().mkpath(Work());
}

void HelpTree::AddDocumentationFolder() const
{
    QDir().mkpath(Documentation());
}

void HelpTree::AddReader(const QString& sourceProgram) const
{
    const QString path = Work() + QStringLiteral("/Pagelens");
    if (sourceProgram.isEmpty())
        WriteFile(path, "#!/bin/sh\n");
    else
        QFile::copy(sourceProgram, path);
    // Whether it is a fresh script or a copy, the reader is made executable by its owner so that
    // tests can start it as a program.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

void HelpTree::AddTable(const QByteArray& content) const
{
    WriteFile(Work() + QStringLiteral("/ResTbl.dlt"), content);
}

void HelpTree::AddManual(const QString& name) const
{
    AddDocumentationFolder();
    WriteFile(Documentation() + QLatin1Char('/') + name, "%PDF-1.4\n");
}

void HelpTree::WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

CurrentFolder::CurrentFolder(const QString& folder)
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(folder);
}

CurrentFolder::~CurrentFolder()
{
    QDir::setCurrent(m_previous);
}
