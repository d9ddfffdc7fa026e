#include "ModalWindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace testsupport {

namespace {

constexpr int kLookIntervalMs = 5;

void CloseWindow(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace

ModalWindowDriver::ModalWindowDriver(std::vector<Step> steps) : m_steps(std::move(steps))
{
    m_timer.setInterval(kLookIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalWindowDriver::Look);
    m_timer.start();
}

void ModalWindowDriver::Look()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible())
        return;
    if (m_next < m_steps.size() && window->inherits(m_steps[m_next].className)) {
        const Step& step = m_steps[m_next++];
        if (auto* box = qobject_cast<QMessageBox*>(window))
            m_boxTexts << box->text();
        m_actedOn << window;
        // Not from inside this timer's own handler: an act that opens the
        // next window runs that window's event loop, and Qt fires no timer
        // again while its handler is still running.
        QPointer<QWidget> target(window);
        QMetaObject::invokeMethod(this, [act = step.act, target] {
            if (target)
                act(target);
        }, Qt::QueuedConnection);
        return;
    }
    // A window a step acted on may still be closing or about to open the
    // next one. Any other window is one that no step expects: it is closed,
    // and so is every modal window after it, so the test goes on and fails.
    if (!m_aborted && m_actedOn.contains(window))
        return;
    if (!m_aborted) {
        const auto* box = qobject_cast<QMessageBox*>(window);
        m_unexpected << QLatin1String(window->metaObject()->className())
                + (box ? QStringLiteral(": ") + box->text() : QString());
        m_aborted = true;
    }
    CloseWindow(window);
}

std::function<void(QWidget*)> ModalWindowDriver::TypeFileName(const QString& folder, const QString& name)
{
    return [folder, name](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (!dialog)
            return;
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit)
            return;
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

std::function<void(QWidget*)> ModalWindowDriver::Answer(bool yes)
{
    return [yes](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        QAbstractButton* button = box ? box->button(yes ? QMessageBox::Yes : QMessageBox::No) : nullptr;
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
    };
}

std::function<void(QWidget*)> ModalWindowDriver::Cancel()
{
    return [](QWidget* window) { CloseWindow(window); };
}

} // namespace testsupport
