#pragma once
// What the programs ask of the operating system about itself: its version,
// the screen, the PC's own network addresses and the program's own version.

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

struct OsVersion {
    int major = 0;
    int minor = 0;
    // Refused old systems (the 9x line) report true here; no current one does.
    bool legacyConsumerLine = false;
};

struct InterfaceAddress {
    QString address; // dotted IPv4
    QString netmask; // dotted IPv4
};

struct ProgramVersion {
    // a.b.c.d; empty when the program carries no version
    QString fileVersion;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual OsVersion GetOsVersion() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual int ScreenDpi() const = 0;
    // The PC's IPv4 interfaces; the first non-loopback one comes first.
    virtual std::vector<InterfaceAddress> InterfaceAddresses() const = 0;
    virtual ProgramVersion GetProgramVersion() const = 0;
};

class HostSystemInfo : public SystemInfo {
public:
    OsVersion GetOsVersion() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    int ScreenDpi() const override;
    std::vector<InterfaceAddress> InterfaceAddresses() const override;
    ProgramVersion GetProgramVersion() const override;
};

// Every answer set by the test; starts as a 1280 x 1024 screen at 96 DPI.
class FixedSystemInfo : public SystemInfo {
public:
    OsVersion GetOsVersion() const override { return os; }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    int ScreenDpi() const override { return dpi; }
    std::vector<InterfaceAddress> InterfaceAddresses() const override { return interfaces; }
    ProgramVersion GetProgramVersion() const override { return version; }

    OsVersion os{10, 0, false};
    int width = 1280;
    int height = 1024;
    int dpi = 96;
    std::vector<InterfaceAddress> interfaces;
    ProgramVersion version;
};

// Orders interfaces: the first non-loopback address first, the others after
// it in their order.
std::vector<InterfaceAddress> OrderInterfaces(std::vector<InterfaceAddress> interfaces);

SystemInfo& System();
void SetSystemInfo(SystemInfo* info);

} // namespace platform
