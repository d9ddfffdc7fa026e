#pragma once
// Tab 0, "Network connection": the sensor's address and XML-RPC port, the
// Connect and Disconnect buttons, and the addresses used before.

#include "ui_IpSettings.h"

#include <QSettings>
#include <QString>
#include <QWidget>

class IpSettings : public QWidget, public Ui::IpSettings {
    Q_OBJECT
public:
    // parent: the main window, which offers connectXmlRpc() and onlineHelp().
    explicit IpSettings(QWidget* parent);

    QString ip() const;
    int port() const;
    // The address box holds a complete address, every group 0 to 255.
    bool addressIsValid() const;

public Q_SLOTS:
    virtual void languageChange();
    void connected(QString type, QString firmware);
    void disconnected();
    void connectionFault(QString msg);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setEditable(bool editable);
    // A red frame and a tool tip on a group over 255.
    void markAddress();

    QSettings settings;
};
