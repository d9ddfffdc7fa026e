#include "VXXDeviceConnectionManager.h"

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
    updateKLPXSettings();
    updateKLPXFormatDefinition();
}

void VXXDeviceConnectionManager::disconnect()
{
    if (!device) {
        fault(tr("[200] Not connected"));
        return;
    }
    tearDown();
    Q_EMIT disconnected();
}

void VXXDeviceConnectionManager::heartbeat_update()
{
    if (!device) {
        fault(tr("[301] No connection"));
        return;
    }
    if (device->heartbeat() == 0)
        return;
    disconnect();
    fault(tr("[300] Connection to the device lost."));
}

void VXXDeviceConnectionManager::updateKLPXSettings()
{
    if (!device) {
        fault(tr("[600] The device is not connected"));
        return;
    }
    KLPXSettings record;
    if (device->getKLPXSettings(record) == 0)
        Q_EMIT updateKLPXSettings(record);
    else
        fault(tr("[500] Error while reading the process interface settings"));
}

void VXXDeviceConnectionManager::setKLPXSettings(KLPXSettings& settings)
{
    if (!device) {
        fault(tr("[400] Not connected"));
        return;
    }
    const int result = device->applyKLPXSettings(settings);
    if (result == 0) {
        Q_EMIT updateKLPXSettings(settings);
        return;
    }
    QString message = tr("[401] Problems while applying the process interface settings:") + QStringLiteral(" ")
        + tr("Error") + QStringLiteral(": ") + QString::number(result);
    const QString reason = refusalReason(device->lastApplyRefusal());
    if (!reason.isEmpty())
        message += QStringLiteral(" (") + reason + QStringLiteral(")");
    Q_EMIT invalidParameter(message);
}

QString VXXDeviceConnectionManager::refusalReason(pisetup::VxxDevice::ApplyRefusal refusal)
{
    using Refusal = pisetup::VxxDevice::ApplyRefusal;
    switch (refusal) {
    case Refusal::PortIsXmlRpcPort: return tr("the TCP/IP port is the sensor's XML-RPC port");
    case Refusal::PortOutOfRange: return tr("the TCP/IP port must be 1 to 65535");
    case Refusal::CallFailed: return tr("the sensor did not answer the call");
    case Refusal::MalformedReply: return tr("the sensor's answer could not be read");
    case Refusal::SensorStatus:
    case Refusal::None: break;
    }
    // The sensor's own status: its number is all there is.
    return QString();
}

void VXXDeviceConnectionManager::updateKLPXFormatDefinition()
{
    if (!device) {
        fault(tr("[600] The device is not connected"));
        return;
    }
    std::string bytes;
    if (device->getKLPXFormatString(bytes) != 0) {
        fault(tr("[700] Error while reading the process interface format definition"));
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
    if (!device) {
        fault(tr("[600] The device is not connected"));
        return;
    }
    const QByteArray utf8 = format.toUtf8();
    const qsizetype end = utf8.indexOf('\0') < 0 ? utf8.size() : utf8.indexOf('\0');
    std::string bytes = "\xEF\xBB\xBF";
    bytes.append(utf8.constData(), static_cast<size_t>(end));
    if (device->applyKLPXFormatString(bytes) == 0)
        Q_EMIT updateKLPXFormatDefinition(format);
    else
        Q_EMIT connectionFault(tr("[900] Problem while setting the process interface format definition "));
}

void VXXDeviceConnectionManager::rebootSensor()
{
    if (!device) {
        fault(tr("[600] The device is not connected"));
        return;
    }
    if (device->restartSensor() != 0) {
        Q_EMIT connectionFault(tr("[800] Error while trying to reboot the sensor"));
        return;
    }
    // The sensor is restarting: there is no one left to log off from.
    heartbeatTimer->stop();
    delete device;
    device = nullptr;
    Q_EMIT disconnected();
}
