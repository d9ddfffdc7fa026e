#include "VXXDeviceConnectionManager.h"

#include "CallWait.h"
#include "VxxDevice.h"
#include "createDevice.h"

#include <QStringDecoder>

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cctype>

VXXDeviceConnectionManager::VXXDeviceConnectionManager()
    : QObject(nullptr), heartbeatTimer(new QTimer(this))
{
    QObject::connect(heartbeatTimer, &QTimer::timeout, this, &VXXDeviceConnectionManager::heartbeat_update,
                     Qt::DirectConnection);
}

VXXDeviceConnectionManager::~VXXDeviceConnectionManager()
{
    // A device still held after an error state is logged off, not leaked.
    tearDown();
}

bool VXXDeviceConnectionManager::firmwareNumber(const std::string& firmware, unsigned int& number)
{
    if (firmware.empty()
        || !std::all_of(firmware.begin(), firmware.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    try {
        number = boost::lexical_cast<unsigned int>(firmware);
        return true;
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
}

void VXXDeviceConnectionManager::tearDown()
{
    heartbeatTimer->stop();
    if (!device)
        return;
    device->disconnectDevice();
    delete device;
    device = nullptr;
}

bool VXXDeviceConnectionManager::endedBySilence(const QString& message)
{
    if (!device || !device->lastCallUnanswered())
        return false;
    // Nothing more is sent to a sensor that stopped answering: one message,
    // and no heartbeat left to tell the same loss again.
    tearDown();
    fault(message);
    return true;
}

void VXXDeviceConnectionManager::fault(const QString& message)
{
    heartbeatTimer->stop();
    Q_EMIT connectionFault(message);
}

void VXXDeviceConnectionManager::connect(std::string ip)
{
    connect(std::move(ip), DefaultXmlRpcPort);
}

void VXXDeviceConnectionManager::connect(std::string ip, int port)
{
    if (requestWhileACallWaits())
        return;
    // A device left over from an error state is ended before the next one.
    tearDown();

    device = pisetup::createDevice(ip, port);
    if (!device) {
        fault(tr("[100] Connection to the device could not be established"));
        return;
    }

    std::string type, firmware;
    device->getTypeAndFirmware(type, firmware);
    const QString typeText = QString::fromStdString(type);
    const QString firmwareText = QString::fromStdString(firmware);

    unsigned int number = 0;
    if (!firmwareNumber(firmware, number) || number < device->MinimumFirmware) {
        tearDown();
        fault(tr("Invalid Firmware version: ") + firmwareText + QStringLiteral(" ( ") + typeText
              + QStringLiteral(" ) "));
        return;
    }

    Q_EMIT connected(typeText, firmwareText);
    if (!device)
        return; // a receiver refused the sensor and ended the connection

    heartbeatTimer->start(HeartbeatIntervalMs);
    device->heartbeat();
    if (device->lastCallUnanswered()) {
        loseConnection();
        return;
    }
    updateKLPXSettings();
    if (!device)
        return; // the sensor fell silent and was told: nothing more is asked of it
    updateKLPXFormatDefinition();
}

void VXXDeviceConnectionManager::disconnect()
{
    if (requestWhileACallWaits())
        return;
    if (!device) {
        fault(tr("[200] Not connected"));
        return;
    }
    tearDown();
    Q_EMIT disconnected();
}

void VXXDeviceConnectionManager::heartbeat_update()
{
    if (requestWhileACallWaits())
        return;
    if (!device) {
        fault(tr("[301] No connection"));
        return;
    }
    if (device->heartbeat() == 0)
        return;
    loseConnection();
}

void VXXDeviceConnectionManager::loseConnection()
{
    disconnect();
    fault(tr("[300] Connection to the device lost."));
}

bool VXXDeviceConnectionManager::requestWhileACallWaits()
{
    // The window is served while a call waits, not its input; a request
    // that still gets through would use the device under the waiting call.
    return pisetup::CallWaiting();
}

void VXXDeviceConnectionManager::updateKLPXSettings()
{
    if (requestWhileACallWaits())
        return;
    if (!device) {
        fault(tr("[600] The device is not connected"));
        return;
    }
    KLPXSettings record;
    const int result = device->getKLPXSettings(record);
    const QString message = tr("[500] Error while reading the process interface settings");
    if (endedBySilence(message))
        return;
    if (result == 0)
        Q_EMIT updateKLPXSettings(record);
    else
        fault(message);
}

void VXXDeviceConnectionManager::setKLPXSettings(KLPXSettings& settings)
{
    if (requestWhileACallWaits())
        return;
    if (!device) {
        fault(tr("[400] Not connected"));
        return;
    }
    const std::optional<KLPXSettings> before = device->settingsHeld();
    const int result = device->applyKLPXSettings(settings);
    if (result == 0) {
        handOnWrittenSettings(settings, before);
        return;
    }
    QString message = tr("[401] Problems while applying the process interface settings:") + QStringLiteral(" ")
        + tr("Error") + QStringLiteral(": ") + QString::number(result);
    const QString reason = refusalReason(device->lastApplyRefusal(), device->lastFaultCode());
    if (!reason.isEmpty())
        message += QStringLiteral(" (") + reason + QStringLiteral(")");
    const QString mayHoldPart =
        tr("The sensor may hold only part of these settings; connect again to see what it holds.");
    if (device->lastCallUnanswered()) {
        endedBySilence(device->lastWritePartlyTaken() ? message + QStringLiteral(" ") + mayHoldPart : message);
        return;
    }
    if (!device->lastWritePartlyTaken()) {
        Q_EMIT invalidParameter(message);
        return;
    }
    // The sensor kept part of what was written: the tabs are told what it
    // holds now, or, when it cannot be read, that they do not know.
    KLPXSettings record;
    const int read = device->getKLPXSettings(record);
    if (endedBySilence(message + QStringLiteral(" ") + mayHoldPart))
        return;
    if (read == 0) {
        Q_EMIT updateKLPXSettings(record);
        Q_EMIT invalidParameter(message + QStringLiteral(" ")
                                + tr("The sensor took only part of these settings; the tabs show what it holds now."));
        return;
    }
    Q_EMIT invalidParameter(message + QStringLiteral(" ") + mayHoldPart);
}

void VXXDeviceConnectionManager::handOnWrittenSettings(KLPXSettings& settings,
                                                       const std::optional<KLPXSettings>& before)
{
    const bool reencodes = before && usesBinaryFormat(*before) != usesBinaryFormat(settings);
    const FormatWriteInSwitch outcome = handOnWithItsFormat(settings, reencodes);
    if (outcome == FormatWriteInSwitch::Open || !device)
        return;
    const bool readRefused = outcome == FormatWriteInSwitch::ReadRefused;
    if (readRefused && !reencodes) {
        // Nothing was to follow the settings: they stand, the read is told.
        fault(formatReadMessage());
        return;
    }

    // The sensor took the settings but not the format that goes with them:
    // it gets its previous settings back and the tabs show them again. A
    // refused read tells its own number and, as a refused read does, stops
    // the heartbeat; a refused write keeps it.
    const QString message = readRefused ? formatReadMessage() : formatWriteMessage();
    const QString formatStillToApply = readRefused ? formatReadMessage() + QStringLiteral(" ") + formatStillToApplyText()
                                                   : formatStillToApplyMessage();
    const auto tell = [this, readRefused](const QString& text) {
        if (readRefused)
            fault(text);
        else
            Q_EMIT connectionFault(text);
    };
    if (before) {
        KLPXSettings previous = *before;
        const int putBack = device->applyKLPXSettings(previous);
        if (endedBySilence(formatStillToApply))
            return;
        if (putBack == 0) {
            // The editor reads the definition once more: when that fails
            // too, this message tells it, and a silent sensor its own.
            handOnWithItsFormat(previous, false);
            if (device)
                tell(message);
            return;
        }
    }
    KLPXSettings record;
    const int read = device->getKLPXSettings(record);
    if (endedBySilence(formatStillToApply))
        return;
    if (read == 0)
        handOnWithItsFormat(record, true);
    if (device)
        tell(formatStillToApply);
}

VXXDeviceConnectionManager::FormatWriteInSwitch
VXXDeviceConnectionManager::handOnWithItsFormat(KLPXSettings& settings, bool reencodes)
{
    // The output format editor answers every record by reading the sensor's
    // definition, and a new interface by writing it re-encoded for it: that
    // read and that write belong to this record.
    formatWriteInSwitch = FormatWriteInSwitch::Open;
    switchReencodes = reencodes;
    Q_EMIT updateKLPXSettings(settings);
    const FormatWriteInSwitch outcome = formatWriteInSwitch;
    formatWriteInSwitch = FormatWriteInSwitch::None;
    switchReencodes = false;
    return outcome;
}

bool VXXDeviceConnectionManager::usesBinaryFormat(const KLPXSettings& settings)
{
    return settings.interfaceType == EtherNetIpInterface;
}

QString VXXDeviceConnectionManager::formatReadMessage()
{
    return tr("[700] Error while reading the process interface format definition");
}

QString VXXDeviceConnectionManager::formatWriteMessage()
{
    return tr("[900] Problem while setting the process interface format definition ");
}

QString VXXDeviceConnectionManager::formatStillToApplyText()
{
    return tr("The sensor now works with the new process interface settings but still with its previous output "
              "format: connect again and apply the output format.");
}

QString VXXDeviceConnectionManager::formatStillToApplyMessage()
{
    return formatWriteMessage() + formatStillToApplyText();
}

QString VXXDeviceConnectionManager::refusalReason(pisetup::VxxDevice::ApplyRefusal refusal, int faultCode)
{
    using Refusal = pisetup::VxxDevice::ApplyRefusal;
    switch (refusal) {
    case Refusal::PortIsXmlRpcPort: return tr("the TCP/IP port is the sensor's XML-RPC port");
    case Refusal::PortOutOfRange: return tr("the TCP/IP port must be 1 to 65535");
    case Refusal::CallFailed: return tr("the sensor did not answer the call");
    case Refusal::SensorFault: return tr("the sensor refused the call with code %1").arg(faultCode);
    case Refusal::MalformedReply: return tr("the sensor's answer could not be read");
    case Refusal::SensorStatus:
    case Refusal::None: break;
    }
    // The sensor's own status: its number is all there is.
    return QString();
}

void VXXDeviceConnectionManager::updateKLPXFormatDefinition()
{
    if (requestWhileACallWaits())
        return;
    if (!device) {
        fault(tr("[600] The device is not connected"));
        return;
    }
    std::string bytes;
    const int result = device->getKLPXFormatString(bytes);
    const QString message = formatReadMessage();
    // Silent while a switch waits for its definition: the sensor works with
    // the new interface and the old format.
    const bool inSwitch = formatWriteInSwitch != FormatWriteInSwitch::None;
    if (endedBySilence(inSwitch && switchReencodes ? message + QStringLiteral(" ") + formatStillToApplyText()
                                                   : message))
        return;
    if (result != 0) {
        // Refused while a settings write is handed on: that write tells it.
        if (inSwitch) {
            formatWriteInSwitch = FormatWriteInSwitch::ReadRefused;
            return;
        }
        fault(message);
        return;
    }
    // Up to the first zero byte. A leading byte-order mark stays in the text
    // as U+FEFF: the format editor drops it before it parses the document.
    const size_t end = std::min(bytes.find('\0'), bytes.size());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString format = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(end)));
    Q_EMIT updateKLPXFormatDefinition(format);
}

void VXXDeviceConnectionManager::setKLPXFormat(QString& format)
{
    if (requestWhileACallWaits())
        return;
    if (!device) {
        fault(tr("[600] The device is not connected"));
        return;
    }
    const QByteArray utf8 = format.toUtf8();
    const qsizetype end = utf8.indexOf('\0') < 0 ? utf8.size() : utf8.indexOf('\0');
    std::string bytes = "\xEF\xBB\xBF";
    bytes.append(utf8.constData(), static_cast<size_t>(end));
    const int result = device->applyKLPXFormatString(bytes);
    const QString message = formatWriteMessage();
    // Silent during an interface switch: the sensor may work with the new
    // interface and the old format.
    if (endedBySilence(formatWriteInSwitch == FormatWriteInSwitch::None ? message : formatStillToApplyMessage()))
        return;
    if (result == 0) {
        Q_EMIT updateKLPXFormatDefinition(format);
        return;
    }
    // Refused while a settings write is handed on: that write tells it.
    if (formatWriteInSwitch != FormatWriteInSwitch::None) {
        formatWriteInSwitch = FormatWriteInSwitch::WriteRefused;
        return;
    }
    Q_EMIT connectionFault(message);
}

void VXXDeviceConnectionManager::rebootSensor()
{
    if (requestWhileACallWaits())
        return;
    if (!device) {
        fault(tr("[600] The device is not connected"));
        return;
    }
    const int result = device->restartSensor();
    const QString message = tr("[800] Error while trying to reboot the sensor");
    if (endedBySilence(message))
        return;
    if (result != 0) {
        Q_EMIT connectionFault(message);
        return;
    }
    // The sensor is restarting: there is no one left to log off from.
    heartbeatTimer->stop();
    delete device;
    device = nullptr;
    Q_EMIT disconnected();
}
