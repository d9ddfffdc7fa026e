#pragma once
// Everything the simulated sensor knows: identity, network, global switches,
// products in products and the live parameter set. Switch points are kept in
// millimetres; percent values are converted with the distance limit.

#include "VqsRecords.h"

#include <QJsonObject>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sensorsim {

struct SimSwitchPoints {
    double point1 = 500;  // millimetres; the analog output's start
    double point2 = 1500; // the analog output's end
};

// One product: a name and the parameter set the sensor works with when it is active.
struct SimProduct {
    std::string name; // empty: the slot is free
    T_FrontendData frontend{0, 0, 0, 1000, 200, 0, 50};
    int averaging = 1;
    T_Filters filters{};
    int triggerMode = 3;
    int program = 1;
    int unit = 0;
    std::vector<T_SensorROI> rois{{20, 15, 43, 34}};
    double referencePlane = 2000;
    int referencePlaneFlag = 0; // non-zero: no reference plane yet (set or taught clears it)
    double referenceObject = 1500;
    double segmentOffsetMetres = 0.05;
    int output1Mode = 0;
    int output2Mode = 0;
    std::array<int, 2> controlModes{0, 0};
    SimSwitchPoints out1{1200, 1800};
    SimSwitchPoints out2{1000, 1600};
    SimSwitchPoints analog{500, 2500};
    double switchDelay = 0;
    double backSwitchDelay = 0;

    bool IsFree() const { return name.empty(); }
    // The product file: the parameter set without the name, deterministic bytes.
    QByteArray ToFile() const;
    // False when the bytes are no product file; the product is unchanged then.
    bool FromFile(const QByteArray& bytes);
    QJsonObject ToJson() const;
    void FromJson(const QJsonObject& json);
};

struct SimState {
    std::string name = "Sensor";
    std::string location = "Line 1";
    int softwareVersion = 140;
    std::string sensorType = "VQS510KL";
    std::string interfaceVersion = "4041";
    std::array<std::string, kSWVersionTextCount> swVersions{
        "CPLD 2.1", "MSP 1.7", "FE-0815-4711", "IOC 3.2", "QRV 1.4.040", "MB-510-03", ""};
    T_NetworkParams network{};
    // A client has sent the network block: from then on the sensor listens
    // on its ports, and on its address when that is a loopback address (also
    // after a restart), instead of where the options say. Any other address
    // is not taken.
    bool networkAssigned = false;
    int laser = 1;
    int externalProductSwitching = 0;
    int triggerDebounce = 0;
    T_Ranges ranges{};
    std::vector<SimProduct> products;   // ranges word 18 of them
    int activeSlot = 0;              // -1 none
    SimProduct scratch;              // the parameters while no product is active
    int editMode = 0;
    // Region editing is reported as allowed while pictures stream (monitoring
    // and editing); a switch of the run, not kept in the state file.
    bool regionEditingAllowed = true;
    int imageSource = 1;             // 0 test picture, 1 camera
    int sensorStateCode = 0;         // reported with every picture
    double temperature = 41.5;
    std::vector<std::string> compatibleSensorTypes{"VQS510KL", "VQS510"};
    std::vector<std::string> compatibleSDVersions{"1.4.040", "1.4.041", "1.5.001"};
    int firmwareUpdates = 0;         // images taken so far
    std::vector<std::uint8_t> lastFirmware; // not kept in the state file

    SimState();
    SimProduct& Live() { return activeSlot >= 0 && activeSlot < int(products.size()) ? products[activeSlot] : scratch; }
    const SimProduct& Live() const { return const_cast<SimState*>(this)->Live(); }
    int ProductCount() const { return int(products.size()); }
    int MaxRoiCount() const { return ranges.Words[kRangeMaxROICount]; }
    double DistanceLimit() const { return ranges.Words[kRangeDistanceLimit]; }
    // The slot that holds name, -1 none.
    int FindProduct(const std::string& name) const;

    QJsonObject ToJson() const;
    void FromJson(const QJsonObject& json);
};

} // namespace sensorsim
