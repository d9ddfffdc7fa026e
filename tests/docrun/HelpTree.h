#pragma once
// A help installation in a temporary folder: the launcher's working folder
// (table and reader) and the documentation folder beside it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

class HelpTree {
public:
    explicit HelpTree(const QString& name);

    QString Root() const { return m_root; }
    QString Work() const { return m_root + QStringLiteral("/work"); }
    QString Documentation() const { return m_root + QStringLiteral("/Documentation"); }

    void AddDocumentationFolder() const;
    void AddReader(const QString& sourceProgram = QString()) const;
    void AddTable(const QByteArray& content) const;
    void AddManual(const QString& name) const;

    static void WriteFile(const QString& path, const QByteArray& content);

private:
    QString m_root;
};

// Makes a folder the current directory for one scope.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& folder);
    ~CurrentFolder();

private:
    QString m_previous;
};
