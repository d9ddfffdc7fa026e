#pragma once
// The main window with its network scan dialog, opened from the bookmark
// page as the user does. The PC's own address is the first host of the
// test's own loopback zone, so the zone edits start with that zone.

#include "CommandCodes.h"
#include "ConnectFixture.h"
#include "FoundSensorRecord.h"
#include "VqsWire.h"
#include "fNetScan.h"
#include "velbordetect.h"

#include <QGuiApplication>
#include <QListWidget>

#include <algorithm>
#include <cstring>

class NetScanFixture : public ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        VelborDetect_CleanSubnetList();
        zone = testsupport::TestLoopbackZone();
        system.interfaces = {{testsupport::TestZoneHost(1), QString::fromLatin1(testsupport::kTestZoneMask)}};
    }

    void TearDown() override
    {
        VelborDetect_StopScanning();
        VelborDetect_CleanSubnetList();
        ConnectFixture::TearDown();
        for (auto& sensor : sensors)
            sensor->Stop();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    // The window as the program builds it: the scan dialog is made with the
    // other forms after the main window, and gets its texts with them.
    void StartScanWindow(bool threads = false)
    {
        StartWindow(threads, true);
    }

    VizNetScan& Scan() const { return *main->NetScan; }

    // Scan on the bookmark page; returns once the dialog is shown and painted.
    void OpenScan()
    {
        OpenAddressView();
        QTest::mouseClick(Page().ctrlBtnScan, Qt::LeftButton);
        ASSERT_TRUE(Scan().isVisible());
        ASSERT_TRUE(testsupport::WaitFor([this] { return Scan().FirstDraw == 0; }));
    }

    void TypeOctets(const std::array<QLineEdit*, 4>& edits, const QString& dotted)
    {
        const QStringList parts = dotted.split(QLatin1Char('.'));
        for (std::size_t i = 0; i < 4; ++i)
            Type(edits[i], parts.value(static_cast<int>(i)));
    }

    void AddZone(const QString& address, const QString& mask)
    {
        TypeOctets(Scan().ctrlIP, address);
        TypeOctets(Scan().ctrlNet, mask);
        QTest::mouseClick(Scan().ctrlBtnAdd, Qt::LeftButton);
    }

    void AddTestZone() { AddZone(zone, QString::fromLatin1(testsupport::kTestZoneMask)); }

    bool WaitScanEnd()
    {
        return testsupport::WaitFor([this] { return !main->bScanRunning && Scan().ctrlBtnOK->isEnabled(); }, 15000);
    }

    // Sensors of the line on hosts 2 to 4 of the zone ("Line A" to "Line C",
    // "Line B" taking its address by DHCP) and one of another type on host 5.
    void StartSensors()
    {
        const char* names[] = {"Line A", "Line B", "Line C", "Other"};
        for (int host = 2; host <= 5; ++host) {
            sensorsim::SimOptions options;
            options.address = testsupport::TestZoneHost(host).toStdString();
            if (host == 5)
                options.sensorType = "VPT710";
            auto sensor = std::make_unique<sensorsim::SimSensor>(options);
            ASSERT_EQ(sensor->Start(), 0);
            const std::string name = names[host - 2];
            sensor->UpdateState([&](sensorsim::SimState& state) {
                state.name = name;
                state.location = "Hall " + std::to_string(host);
                state.network.DHCP = host == 3 ? 1 : 0;
            });
            sensors.push_back(std::move(sensor));
        }
    }

    // The texts of one grid column, top to bottom.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < Scan().ctrlGrdSensList->rowCount(); ++row)
            texts << Scan().ctrlGrdSensList->item(row, column)->text();
        return texts;
    }

    static QStringList Sorted(QStringList texts)
    {
        texts.sort();
        return texts;
    }

    // A press on the grid row of the given name, as the mouse does it.
    void ClickSensor(const QString& name, bool twice = false)
    {
        QTableWidget* grid = Scan().ctrlGrdSensList;
        const int row = static_cast<int>(Column(0).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        grid->scrollToItem(grid->item(row, 0));
        const QPoint centre = grid->visualItemRect(grid->item(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    }

    // A MAC address that no other record of the test has.
    static QString NextMac()
    {
        static int next = 0;
        ++next;
        return QStringLiteral("00:50:C2:00:%1:%2")
            .arg(next / 256, 2, 16, QLatin1Char('0'))
            .arg(next % 256, 2, 16, QLatin1Char('0'))
            .toUpper();
    }

    // A found-sensor record of the line as the detection library hands it
    // over; a sensor of its own unless a MAC address is given.
    static T_FoundSensor Record(const QString& name, const QString& address, const QString& mac = NextMac())
    {
        T_FoundSensor record{};
        sensorwire::CopyText(record.Name, sizeof record.Name, name.toStdString());
        sensorwire::CopyText(record.Location, sizeof record.Location, "Hall 9");
        sensorwire::CopyText(record.SensorType, sizeof record.SensorType, "VQS");
        sensorwire::CopyText(record.IPAddress, sizeof record.IPAddress, address.toStdString());
        sensorwire::CopyText(record.SubnetMask, sizeof record.SubnetMask, testsupport::kTestZoneMask);
        sensorwire::CopyText(record.MACAddress, sizeof record.MACAddress, mac.toStdString());
        record.XMLRPCPort = 8080;
        record.VideoPort = 50002;
        return record;
    }

    // Delivers a found sensor to the main window as the detection library does.
    void Deliver(const T_FoundSensor& record)
    {
        platform::FoundSensorRecord raw;
        std::memcpy(raw.data(), &record, raw.size());
        platform::WmUserEvent message(MSG_SENSORDETECTED, raw);
        QCoreApplication::sendEvent(main.get(), &message);
    }

    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const auto& box : dialogs.Messages())
            texts.push_back(box.text);
        return texts;
    }

    QString zone;
    std::vector<std::unique_ptr<sensorsim::SimSensor>> sensors;
};
