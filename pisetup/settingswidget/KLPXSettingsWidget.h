#pragma once
// Tab 1, "Process Interface": whether the process interface is active, its
// kind (TCP/IP or EtherNet/IP), framing variant and TCP port. Apply sends the
// tab's whole copy of the settings record to the connection manager.

#include "KLPXSettings.h"
#include "ui_KLPXSettingsWidget.h"

#include <QString>
#include <QWidget>

class KLPXSettingsWidget : public QWidget, public Ui::KLPXSettingsWidget {
    Q_OBJECT
public:
    // parent: the main window, which offers onlineHelp().
    explicit KLPXSettingsWidget(QWidget* parent);

    const KLPXSettings& storedSettings() const { return stored; }
    // The controls differ from the stored record.
    bool hasUnappliedChanges() const;
    // Asks what becomes of edits not applied yet: Apply sends them, Discard
    // shows the stored record again. False when the user cancelled, or Apply
    // was refused, so the edits are still there.
    bool settleUnappliedChanges(bool offerCancel);

Q_SIGNALS:
    void klpxSettingsChanged(KLPXSettings& settings);
    void updateKLPXSettings();
    void updateStatusText(QString message);

public Q_SLOTS:
    virtual void languageChange();
    void klpxSettingsChange(KLPXSettings& settings);
    void submitButtonPressed();
    void connected(QString type, QString firmware);
    void disconnected();
    void connectionFault(QString);
    void widgetChanged(QWidget* old);
    void cancelPushButtonPressed();
    void klpxInterfaceChanged(int index);
    void on_checkBoxKLPX_stateChanged(int state);

protected:
    void changeEvent(QEvent* event) override;

private:
    static constexpr int EthernetIpIndex = 1;
    static constexpr int TcpIpInterface = 0;
    static constexpr int EthernetIpInterface = 2;

    // Apply: true when the sensor took the edits.
    bool applyEdits();
    int interfaceFromControls() const;
    int portFromControls() const;
    void connectionEnded();

    KLPXSettings stored;
    // Counts the records received, so that Apply can tell whether the
    // manager wrote its record (and handed it back) or refused it.
    unsigned long recordsReceived = 0;
};
