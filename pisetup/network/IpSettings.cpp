/*
 * Builds the network tab from its designer form, fills the address box from the settings store and
 * forwards the Connect, Disconnect and Help presses to the parent window by slot name. The
 * connection manager's outcome arrives through connected, disconnected and connectionFault, which
 * switch which controls can be used. Only connected writes the address history back. markAddress
 * runs on every text change of the box's edit.
 */
#include "IpSettings.h"

#include "AddressHistory.h"
#include "AddressValidator.h"
#include "KeptEntries.h"
#include "LanguageChangeHook.h"
#include "PortInput.h"

#include <QLineEdit>

namespace {
const char* const Group = "network";
const char* const AddressesKey = "ipaddresses";
const char* const IndexKey = "ipaddress_idx";
} // namespace

using pisetup::AddressHistory;

IpSettings::IpSettings(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    lineEditXmlRpcPort->setValidator(pisetup::createPortValidator(this));
    ipComboBox->setEditable(true);
    ipComboBox->setValidator(new pisetup::AddressValidator(this));
    ipComboBox->lineEdit()->setInputMask(QStringLiteral("000.000.000.000"));
    ipComboBox->lineEdit()->setAlignment(Qt::AlignCenter);
    // Text confirmed with Enter in the edit is inserted as the first item, so the box can list
    // addresses that never connected.
    ipComboBox->setInsertPolicy(QComboBox::InsertAtTop);
    QObject::connect(ipComboBox->lineEdit(), &QLineEdit::textChanged, this, &IpSettings::markAddress);

    // A default-constructed QSettings uses the application's organization and name, so those must
    // be set before this widget is built.
    settings.beginGroup(QString::fromLatin1(Group));
    const QStringList stored = settings.value(QString::fromLatin1(AddressesKey)).toStringList();
    // With nothing stored, the port field keeps the form's text; only a stored history sets 8080.
    if (stored.isEmpty()) {
        ipComboBox->addItem(QString::fromLatin1(AddressHistory::DefaultAddress));
    } else {
        ipComboBox->addItems(stored);
        lineEditXmlRpcPort->setText(QStringLiteral("8080"));
        // A missing index reads as 0, and a stored index outside the list falls back to the first
        // entry.
        ipComboBox->setCurrentIndex(
            AddressHistory::startIndex(stored, settings.value(QString::fromLatin1(IndexKey), 0).toInt()));
    }
    settings.endGroup();

    if (parent) {
        // Both buttons reach the same slot; only one of them is enabled at a time (see
        // setEditable).
        QObject::connect(pushButtonConnect, SIGNAL(pressed()), parent, SLOT(connectXmlRpc()));
        QObject::connect(pushButtonDisconnect, SIGNAL(pressed()), parent, SLOT(connectXmlRpc()));
        QObject::connect(pushButton_help, SIGNAL(pressed()), parent, SLOT(onlineHelp()));
    }
    pushButtonConnect->setEnabled(true);
    pushButtonDisconnect->setEnabled(false);
    languageChange();
}

QString IpSettings::ip() const
{
    return ipComboBox->currentText();
}

int IpSettings::port() const
{
    return pisetup::portValue(lineEditXmlRpcPort->text());
}

bool IpSettings::addressIsValid() const
{
    return pisetup::AddressValidator::isValidAddress(ip());
}

void IpSettings::markAddress()
{
    QLineEdit* edit = ipComboBox->lineEdit();
    // Runs on every keystroke, so the red frame appears as soon as a group passes 255 and goes
    // once it is corrected; an empty style sheet restores the box's normal look.
    const bool outOfRange = pisetup::AddressValidator::hasGroupOutOfRange(edit->text());
    // The box draws the frame around its edit.
    ipComboBox->setStyleSheet(outOfRange ? QStringLiteral("QComboBox { border: 2px solid rgb(255, 0, 0); }")
                                         : QString());
    edit->setToolTip(outOfRange ? tr("Each part of the address is a number from 0 to 255.") : QString());
}

void IpSettings::languageChange()
{
    // The entries are taken before retranslateUi and restored after it, so retranslating leaves
    // the box's list as it was.
    pisetup::KeptEntries entries(this);
    retranslateUi(this);
    entries.restore();
}

void IpSettings::changeEvent(QEvent* event)
{
    if (!pisetup::dispatchLanguageChange(*this, event))
        QWidget::changeEvent(event);
}

// Exactly one of Connect and Disconnect is enabled; the address and the port are locked while
// connected.
void IpSettings::setEditable(bool editable)
{
    pushButtonConnect->setEnabled(editable);
    ipComboBox->setEnabled(editable);
    lineEditXmlRpcPort->setEnabled(editable);
    pushButtonDisconnect->setEnabled(!editable);
}

// Locks the controls, then stores at most KeptEntries + 1 addresses and the index to show at the
// next start.
void IpSettings::connected(QString, QString)
{
    setEditable(false);

    QStringList entries;
    for (int i = 0; i < ipComboBox->count(); ++i)
        entries << ipComboBox->itemText(i);
    const QString current = ipComboBox->currentText();
    const AddressHistory::Stored stored = AddressHistory::onConnected(entries, current, ipComboBox->currentIndex());
    // Current is missing from the box when it was typed but never confirmed with Enter; it is then
    // added at the end of the box too.
    if (stored.appended)
        ipComboBox->addItem(current);

    settings.beginGroup(QString::fromLatin1(Group));
    settings.setValue(QString::fromLatin1(AddressesKey), stored.addresses);
    settings.setValue(QString::fromLatin1(IndexKey), stored.index);
    settings.endGroup();
}

void IpSettings::disconnected()
{
    setEditable(true);
}

// A fault unlocks the controls as a disconnection does, so the user can correct the address and
// try again.
void IpSettings::connectionFault(QString)
{
    setEditable(true);
}
