#pragma once
// One run of the reader: it opens the document at the page in the desktop's
// PDF viewer, or, where none is installed, says in a small window and on
// standard output what it was asked to open. Its window is on record while
// it runs.

#include <QObject>
#include <QStringList>

#include <memory>

class QProcess;
class QWidget;

class ReaderSession : public QObject {
    Q_OBJECT
public:
    explicit ReaderSession(const QStringList& arguments, QObject* parent = nullptr);
    ~ReaderSession() override;

    // False when the arguments name no document.
    bool Start();
    // Closes the window (and the viewer behind it); the session then ends.
    void Close();

    static QString WindowTitle(const QString& file);

signals:
    void Ended();

private:
    void ShowNotice(const QString& file, const QString& page);

    QStringList m_arguments;
    QProcess* m_viewer = nullptr;
    std::unique_ptr<QWidget> m_notice;
    bool m_recorded = false;
};
