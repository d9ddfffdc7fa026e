#pragma once
// Answers the configurator's real file dialogs as a user does. While it
// lives, every file dialog that opens is noted; the next queued answer is
// typed into its name field and Return is pressed, or the dialog is
// cancelled when nothing is queued. A question whether to replace an
// existing file is answered Yes or No as set; every box of a dialog is noted.

#include <QDeadlineTimer>
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <vector>

namespace pisetuptest {

class FileDialogDriver : public QObject {
public:
    struct Seen {
        QString caption;
        QStringList nameFilters;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
        QString defaultSuffix;
        bool confirmsOverwrite = false;
        QWidget* parent = nullptr;
        // What the dialog listed in the answer's folder when the name was typed.
        QStringList listed;
    };

    FileDialogDriver();
    // A path: the dialog is first shown its folder, then its name is typed
    // (once awaitListed, when given, is listed there). A dialog that does
    // not take the name is cancelled.
    void QueueName(const QString& path, const QString& awaitListed = QString());
    void SetReplaceAnswer(bool replace) { m_replace = replace; }

    const std::vector<Seen>& Dialogs() const { return m_seen; }
    // The texts of the boxes the dialogs asked or told on their own.
    const QStringList& DialogBoxes() const { return m_boxes; }

private:
    void Tick();
    void Answer(QFileDialog* dialog);
    static QStringList Listed(QFileDialog* dialog);

    struct QueuedAnswer {
        QString path;
        QString awaited;
    };

    QTimer m_timer;
    std::deque<QueuedAnswer> m_names;
    bool m_replace = true;
    std::vector<Seen> m_seen;
    QStringList m_boxes;
    QPointer<QFileDialog> m_current;
    bool m_answered = false;
    QueuedAnswer m_typing;
    QDeadlineTimer m_deadline;
};

} // namespace pisetuptest
