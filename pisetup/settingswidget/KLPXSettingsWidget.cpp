/*
 * Keeps a copy of the last record the connection manager handed in and shows it in the controls.
 * Apply builds an edited record from that copy and the controls and emits it; Cancel asks for the
 * record again. Whether Apply took is judged by whether klpxSettingsChange ran during the emit.
 * That needs the manager's write and its handing back to complete inside the emit, as a direct
 * connection does. The tab is enabled only from connected until the connection ends, and leaving
 * it with unapplied edits asks what becomes of them.
 */
#include "KLPXSettingsWidget.h"

#include "ConfiguratorBoxes.h"
#include "KeptEntries.h"
#include "LanguageChangeHook.h"
#include "PortInput.h"

namespace {
// The interface's keep-alive value that every applied record carries.
constexpr int AppliedAuxValue = 5000;
} // namespace

KLPXSettingsWidget::KLPXSettingsWidget(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    lineEditTcpPort->setValidator(pisetup::createPortValidator(this));

    QObject::connect(pushButton_3, &QPushButton::pressed, this, &KLPXSettingsWidget::submitButtonPressed);
    QObject::connect(pushButton_cancel, &QPushButton::pressed, this, &KLPXSettingsWidget::cancelPushButtonPressed);
    QObject::connect(comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                     &KLPXSettingsWidget::klpxInterfaceChanged);
    if (parent)
        QObject::connect(pushButton_help, SIGNAL(pressed()), parent, SLOT(onlineHelp()));

    setEnabled(false);
    // Until the first record arrives, the stored copy mirrors the form's defaults, so a fresh tab
    // reports no unapplied changes.
    stored = KLPXSettings();
    stored.protocolVersion = comboBox_2->currentIndex();
    stored.interfaceType = interfaceFromControls();
    stored.tcpPort = portFromControls();
    // The port field is rewritten from the parsed value, so it shows whatever portValue made of
    // the form's text.
    lineEditTcpPort->setText(QString::number(stored.tcpPort));
    checkBoxKLPX->setChecked(stored.active);
}

void KLPXSettingsWidget::languageChange()
{
    pisetup::KeptEntries entries(this);
    retranslateUi(this);
    entries.restore();
}

void KLPXSettingsWidget::changeEvent(QEvent* event)
{
    if (!pisetup::dispatchLanguageChange(*this, event))
        QWidget::changeEvent(event);
}

int KLPXSettingsWidget::interfaceFromControls() const
{
    return comboBox->currentIndex() == EthernetIpIndex ? EthernetIpInterface : TcpIpInterface;
}

int KLPXSettingsWidget::portFromControls() const
{
    return pisetup::portValue(lineEditTcpPort->text());
}

void KLPXSettingsWidget::connected(QString type, QString)
{
    setEnabled(true);
    // Only sensor types starting with VQS5 enable the check box; otherwise hasUnappliedChanges
    // ignores it.
    if (type.startsWith(QLatin1String("VQS5")))
        checkBoxKLPX->setEnabled(true);
}

void KLPXSettingsWidget::disconnected()
{
    connectionEnded();
}

void KLPXSettingsWidget::connectionFault(QString)
{
    connectionEnded();
}

void KLPXSettingsWidget::connectionEnded()
{
    // Closed before the tab is disabled, so no open window's buttons ever are.
    pisetup::closeOpenWindows(this);
    setEnabled(false);
}

void KLPXSettingsWidget::on_checkBoxKLPX_stateChanged(int state)
{
    // Unchecking only disables the kind, variant and port controls; the stored record stays as it
    // was.
    const bool on = state == Qt::Checked;
    comboBox_2->setEnabled(on);
    lineEditTcpPort->setEnabled(on);
    comboBox->setEnabled(on);
}

void KLPXSettingsWidget::klpxInterfaceChanged(int index)
{
    // Choosing EtherNet/IP greys the port, but an applied record still takes the port value from
    // the field.
    lineEditTcpPort->setEnabled(index != EthernetIpIndex);
}

void KLPXSettingsWidget::submitButtonPressed()
{
    applyEdits();
}

bool KLPXSettingsWidget::applyEdits()
{
    // The stored record is what the sensor holds: it takes the edits only
    // when the manager hands the written record back.
    KLPXSettings edited = stored;
    edited.interfaceType = interfaceFromControls();
    edited.protocolVersion = comboBox_2->currentIndex();
    edited.tcpPort = portFromControls();
    edited.auxValue = AppliedAuxValue;
    edited.active = checkBoxKLPX->isChecked();
    // Example: with recordsReceived at 3, a manager that writes the record and hands it back
    // raises it to 4 during the emit. One that refuses it leaves 3, and Apply returns false.
    const unsigned long before = recordsReceived;
    Q_EMIT klpxSettingsChanged(edited);
    // A write that ended in a connection fault (its output format refused)
    // was not taken, whatever records came back on the way.
    const bool taken = recordsReceived != before && isEnabled();
    if (taken)
        Q_EMIT updateStatusText(tr("Please reboot the sensor to apply the changes!"));
    return taken;
}

void KLPXSettingsWidget::cancelPushButtonPressed()
{
    // The reply, if any, arrives through klpxSettingsChange and overwrites the controls.
    Q_EMIT updateKLPXSettings();
}

void KLPXSettingsWidget::klpxSettingsChange(KLPXSettings& settings)
{
    // Every received record counts, whether it answers Apply, Cancel or a new connection.
    ++recordsReceived;
    stored = settings;
    // Any interface type other than 2 shows as TCP/IP. A record with type 5, say, reads back as 0
    // from the controls and stays an unapplied change until it is applied or discarded.
    comboBox->setCurrentIndex(stored.interfaceType == EthernetIpInterface ? EthernetIpIndex : 0);
    comboBox_2->setCurrentIndex(stored.protocolVersion);
    lineEditTcpPort->setText(QString::number(stored.tcpPort));
    checkBoxKLPX->setChecked(stored.active);
}

bool KLPXSettingsWidget::hasUnappliedChanges() const
{
    return comboBox_2->currentIndex() != stored.protocolVersion || interfaceFromControls() != stored.interfaceType
        || portFromControls() != stored.tcpPort
        || (checkBoxKLPX->isEnabled() && checkBoxKLPX->isChecked() != stored.active);
}

void KLPXSettingsWidget::widgetChanged(QWidget* old)
{
    // The signal comes with every tab switch; only the tab being left reacts, and it offers no
    // Cancel.
    if (old != this)
        return;
    Q_EMIT updateStatusText(QString());
    settleUnappliedChanges(false);
}

bool KLPXSettingsWidget::settleUnappliedChanges(bool offerCancel)
{
    if (!hasUnappliedChanges())
        return true;
    switch (pisetup::askAboutUnappliedChanges(
        this, tr("Oops!!"),
        tr("In the previous tab changes were made which have not yet been applied. Shall these settings be "
           "applied?"),
        offerCancel)) {
    case pisetup::UnappliedAnswer::Apply: return applyEdits();
    case pisetup::UnappliedAnswer::Discard: {
        // Discard replays the stored record through klpxSettingsChange, which resets every control
        // and also counts as a received record.
        KLPXSettings copy = stored;
        klpxSettingsChange(copy);
        return true;
    }
    // Cancel falls through to false, so the edits stay in the controls.
    case pisetup::UnappliedAnswer::Cancel: break;
    }
    return false;
}
