#pragma once
// The configurator's one sensor connection. It makes the device, checks the
// sensor's firmware, keeps the connection alive with a heartbeat and reads
// and writes the process-interface settings and the output format
// definition when asked. Every failure becomes one message sent by signal;
// it never shows a window itself. Everything runs on the GUI thread. A
// sensor that stays silent past a call's limit ends the connection with the
// operation's message.

#include "KLPXSettings.h"
#include "VxxDevice.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>


class VXXDeviceConnectionManager : public QObject {
    Q_OBJECT
public:
    static constexpr int HeartbeatIntervalMs = 1000;
    static constexpr int DefaultXmlRpcPort = 8080;

    VXXDeviceConnectionManager();
    ~VXXDeviceConnectionManager() override;

    bool isConnected() const { return device != nullptr; }
    bool isHeartbeatRunning() const { return heartbeatTimer->isActive(); }

    // The words that go beside a refused write's number, with the sensor's
    // fault code where it refused the call; empty for a sensor's own
    // status, whose meaning only the sensor knows.
    static QString refusalReason(pisetup::VxxDevice::ApplyRefusal refusal, int faultCode = 0);

    // The firmware text as an unsigned decimal number; false when it is none.
    static bool firmwareNumber(const std::string& firmware, unsigned int& number);

Q_SIGNALS:
    void connectionFault(QString errorMessage);
    void connected(QString type, QString firmware);
    void disconnected();
    void updateKLPXSettings(KLPXSettings& settings);
    void updateKLPXFormatDefinition(QString& format);
    void invalidParameter(QString errorMessage);

public Q_SLOTS:
    void connect(std::string ip, int port);
    void connect(std::string ip);
    void disconnect();
    void heartbeat_update();
    void setKLPXSettings(KLPXSettings& settings);
    void updateKLPXSettings();
    void updateKLPXFormatDefinition();
    void setKLPXFormat(QString& format);
    void rebootSensor();

private:
    // Stops the heartbeat, logs the device off and deletes it.
    void tearDown();
    void fault(const QString& message);
    // After a call the sensor left unanswered: the connection ends (the
    // device goes, the heartbeat stops) and message is sent. False, and
    // nothing done, when the sensor answered.
    bool endedBySilence(const QString& message);
    // The heartbeat's end of a connection: log-off, disconnected(), "[300]".
    void loseConnection();
    bool requestWhileACallWaits();
    static QString formatReadMessage();
    static QString formatWriteMessage();
    // What follows a switch's failed format: the sensor took the interface
    // but not the definition encoded for it.
    static QString formatStillToApplyText();
    // "[900]" when the sensor took an interface switch but not its format.
    static QString formatStillToApplyMessage();
    // EtherNet/IP takes the definition's binary encoding, TCP/IP its ASCII one.
    static bool usesBinaryFormat(const KLPXSettings& settings);
    static constexpr int EtherNetIpInterface = 2;
    // Sends a written record to the tabs. A settings write whose format
    // write is refused changes the sensor wholly or not at all: the
    // previous settings (before) go back, else the tabs get what it holds.
    void handOnWrittenSettings(KLPXSettings& settings, const std::optional<KLPXSettings>& before);

    // Whether a format read or write belongs to a settings write being
    // handed on, and how it ended when it failed.
    enum class FormatWriteInSwitch { None, Open, WriteRefused, ReadRefused };
    FormatWriteInSwitch formatWriteInSwitch = FormatWriteInSwitch::None;
    // The settings being handed on change the definition's encoding.
    bool switchReencodes = false;
    // Sends a record to the tabs; a failed read or write of the format that
    // the editor makes meanwhile is returned, not told. reencodes: the
    // sensor's definition has to follow the record to another encoding.
    FormatWriteInSwitch handOnWithItsFormat(KLPXSettings& settings, bool reencodes);

    pisetup::VxxDevice* device = nullptr;
    QTimer* heartbeatTimer;
};
