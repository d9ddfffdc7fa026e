/*
 * Checks the sensor library's parameter calls against the simulated sensor. Each value a setter
 * writes comes back through its getter, and out-of-range writes return their result codes without
 * changing the held value. Identity texts, records, reference values and switch points round-trip
 * with their unit conversions. The tests call the library functions directly and read the
 * simulator's state through the fixture's sensor to see what a call changed. The compatibility
 * lists are read in a fixed order: build, size, read and advance per entry, then free.
 */
#include "SimFixture.h"

#include "VqsResultCodes.h"

#include <cstring>
#include <functional>

using sensorsim::VqsMethod;

// An empty subclass that gives these tests their own group name while sharing the simulator
// fixture.
class VqsParameterTest : public SimFixture {};

// One row of the round-trip table: a label for the trace, the setter and getter wrapped to a
// common signature, and a value the sensor accepts.
struct IntParameter {
    const char* name;
    std::function<int(int)> set;
    std::function<int(int*)> get;
    int value;
};

TEST_F(VqsParameterTest, IntegerParametersWrittenAreReadBack)
{
    // The output rows use lambdas that bind selector 1 or 2, so the two-argument output calls fit
    // the one-argument set and get slots of the row.
    const IntParameter table[] = {
        {"laser", SetLaser, GetLaser, 0},
        {"external switching", SetExternalProductSwitching, GetExternalProductSwitching, 1},
        {"trigger debounce", SetTriggerDebounce, GetTriggerDebounce, 1},
        {"trigger", SetTrigger, GetTrigger, 2},
        {"averaging", SetAverageDetermination, GetAverageDetermination, 8},
        {"program", SetProgram, GetProgram, 5},
        {"unit", SetUnit, GetUnit, 1},
        {"output 1", [](int v) { return SetConfigureOutput(1, v); }, [](int* v) { return GetConfigureOutput(1, v); }, 6},
        {"output 2", [](int v) { return SetConfigureOutput(2, v); }, [](int* v) { return GetConfigureOutput(2, v); }, 2},
    };
    for (const IntParameter& parameter : table) {
        // Tags every failure inside this iteration with the row's label, so a failing row is named
        // although all rows share one loop.
        SCOPED_TRACE(parameter.name);
        ASSERT_EQ(parameter.set(parameter.value), 0);
        // The sentinel -99 is outside every value in the table, so the comparison below fails if
        // the getter reports success without writing.
        int read = -99;
        ASSERT_EQ(parameter.get(&read), 0);
        EXPECT_EQ(read, parameter.value);
    }
}

TEST_F(VqsParameterTest, ValuesOutsideTheirRangeAreRefused)
{
    // The first three writes exceed or undercut their ranges and the fourth names an output
    // selector the sensor lacks; each returns its own code.
    EXPECT_EQ(SetTrigger(4), vqs::kValueOutOfRange);
    EXPECT_EQ(SetProgram(7), vqs::kValueOutOfRange);
    EXPECT_EQ(SetAverageDetermination(0), vqs::kValueOutOfRange);
    EXPECT_EQ(SetConfigureOutput(3, 1), vqs::kUnknownSelector);
    int trigger = 0;
    // The trigger still reads 3 after SetTrigger(4) was refused, so a refused write leaves the
    // value the sensor already held.
    ASSERT_EQ(GetTrigger(&trigger), 0);
    EXPECT_EQ(trigger, 3);
}

TEST_F(VqsParameterTest, IdentityTextsRoundTrip)
{
    ASSERT_EQ(SetSensorName("Conveyor 7"), 0);
    ASSERT_EQ(SetSensorLocation("Hall B, gate 2"), 0);
    // Zeroed 256-byte buffers, so each text read back is terminated even if the getter writes
    // fewer bytes.
    char name[256] = {}, location[256] = {}, type[256] = {};
    EXPECT_EQ(GetSensorName(name), 0);
    EXPECT_STREQ(name, "Conveyor 7");
    EXPECT_EQ(GetSensorLocation(location), 0);
    EXPECT_STREQ(location, "Hall B, gate 2");
    EXPECT_EQ(GetSensorType(type), 0);
    EXPECT_STREQ(type, "VQS510KL");
    int version = 0;
    EXPECT_EQ(GetSoftwareVersion(&version), 0);
    EXPECT_EQ(version, 140);
    // The sensor keeps what its identity record holds.
    ASSERT_EQ(SetSensorName(std::string(40, 'n').c_str()), 0);
    EXPECT_EQ(GetSensorName(name), 0);
    EXPECT_EQ(std::string(name), std::string(31, 'n'));
}

TEST_F(VqsParameterTest, RecordsRoundTrip)
{
    T_FrontendData frontend{3, 1, 7, 1500, 300, 9, 80};
    ASSERT_EQ(SetFrontendData(&frontend), 0);
    T_FrontendData readFrontend{};
    ASSERT_EQ(GetFrontendData(&readFrontend), 0);
    EXPECT_EQ(std::memcmp(&frontend, &readFrontend, sizeof frontend), 0);

    T_NetworkParams network{};
    ASSERT_EQ(GetNetworkParams(&network), 0);
    EXPECT_STREQ(network.IPAddress, kAddress);
    // The network record reports the ports the simulated sensor listens on, not fixed numbers.
    EXPECT_EQ(network.XMLRPCPort, sensor->XmlRpcPort());
    EXPECT_EQ(network.VideoPort, sensor->VideoPort());
    // Only the gateway and DHCP flag change; the rest of the record read above is written back as
    // it was.
    std::strcpy(network.Gateway, "127.0.3.1");
    network.DHCP = 1;
    ASSERT_EQ(SetNetworkParams(network), 0);
    // The sensor restarts with the settings written, which ends the connection.
    ASSERT_TRUE(testsupport::WaitFor([&] { return sensor->NetworkRestarts() == 1 && sink.Count(5000) == 1; }));
    ASSERT_EQ(ConnectLibrary(), 0);
    T_NetworkParams readNetwork{};
    ASSERT_EQ(GetNetworkParams(&readNetwork), 0);
    EXPECT_STREQ(readNetwork.Gateway, "127.0.3.1");
    EXPECT_EQ(readNetwork.DHCP, 1);
    // The MAC address is not part of what was changed and survives the restart.
    EXPECT_STREQ(readNetwork.MACAddress, "00:50:C2:00:03:02");

    T_SensorROI rois[kSensorROIArraySize] = {};
    rois[0] = {2, 3, 20, 30};
    rois[1] = {30, 10, 63, 49};
    // Two regions are filled and the rest of the array stays zero; 36 is passed as the array size
    // on both calls.
    ASSERT_EQ(SetRegionsOfInterest(rois, 36), 0);
    T_SensorROI read[kSensorROIArraySize];
    // Filling the read buffer with 0x7f bytes means the zeros the comparison expects must have
    // been written by the getter.
    std::memset(read, 0x7f, sizeof read);
    ASSERT_EQ(GetRegionsOfInterest(read, 36), 0);
    EXPECT_EQ(std::memcmp(read, rois, sizeof rois), 0) << "two regions, the rest zero";

    int modes[2] = {2, 1};
    ASSERT_EQ(SetIOConfigControlMode(modes, 2), 0);
    int readModes[2] = {};
    ASSERT_EQ(GetIOConfigControlMode(readModes, 2), 0);
    EXPECT_EQ(readModes[0], 2);
    EXPECT_EQ(readModes[1], 1);

    T_Ranges ranges{};
    ASSERT_EQ(GetRanges(&ranges), 0);
    // The range record is indexed by named word positions; these two give the product count and
    // the region limit that match the 36 used above.
    EXPECT_EQ(ranges.Words[kRangeProductCount], 16);
    EXPECT_EQ(ranges.Words[kRangeMaxROICount], 36);
    T_SWVersion versions{};
    ASSERT_EQ(GetSWVersion(&versions), 0);
    EXPECT_STREQ(versions.Texts[0], "CPLD 2.1");
    T_Filters filters{};
    // Switching the median filter on shows up in the filter record, while the mean filter stays
    // off.
    ASSERT_EQ(SetMedianFilterStatus(1), 0);
    ASSERT_EQ(GetAvailableFilters(&filters), 0);
    EXPECT_EQ(filters.Median, 1);
    EXPECT_EQ(filters.Mean, 0);
}

TEST_F(VqsParameterTest, ReferenceValuesAndSegmentOffset)
{
    ASSERT_EQ(SetReferencePlane(1800.5), 0);
    ASSERT_EQ(SetReferenceObject(1200.25), 0);
    double plane = 0, object = 0;
    int flag = -1;
    ASSERT_EQ(GetReferencePlane(&plane, &flag), 0);
    EXPECT_DOUBLE_EQ(plane, 1800.5);
    // A plane written by value reads back with flag 0.
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(GetReferenceObject(&object), 0);
    EXPECT_DOUBLE_EQ(object, 1200.25);
    // Metres both ways: the program converts from and to millimetres.
    ASSERT_EQ(SetSegmentOffset(0.12), 0);
    double offset = 0;
    ASSERT_EQ(GetSegmentOffset(&offset), 0);
    EXPECT_DOUBLE_EQ(offset, 0.12);
    ASSERT_EQ(SetDelayTime(0.5, 1.25), 0);
    // The two delay arguments land in the live state's switch and back-switch delays, in that
    // order.
    EXPECT_DOUBLE_EQ(sensor->State().Live().switchDelay, 0.5);
    EXPECT_DOUBLE_EQ(sensor->State().Live().backSwitchDelay, 1.25);
}

TEST_F(VqsParameterTest, TeachOperationsMeasureTheScene)
{
    // The flag is forced to 1 first, so the 0 read after teaching shows that the teach call
    // cleared it.
    sensor->UpdateState([](sensorsim::SimState& s) { s.Live().referencePlaneFlag = 1; });
    double plane = 0;
    ASSERT_EQ(TeachReferencePlane(&plane), 0);
    // The taught plane is measured from the simulated scene, so only a window around it is
    // checked.
    EXPECT_GT(plane, 1800);
    EXPECT_LT(plane, 2100);
    double read = 0;
    int flag = 0;
    ASSERT_EQ(GetReferencePlane(&read, &flag), 0);
    EXPECT_DOUBLE_EQ(read, plane);
    EXPECT_EQ(flag, 0) << "a taught plane is set";
    double object = 0;
    ASSERT_EQ(TeachReferenceObject(&object, 0), 0);
    EXPECT_GT(object, 1000);
    // Selector 5 is refused by the object teach, while selector 0 above is accepted.
    EXPECT_EQ(TeachReferenceObject(&object, 5), vqs::kUnknownSelector);
    // Keeps the exposure time before the calculation, so the check below shows that the call wrote
    // a new one into the live frontend record.
    const int before = sensor->State().Live().frontend.ExposureTime1;
    ASSERT_EQ(CalculateExposureTime(), 0);
    EXPECT_NE(sensor->State().Live().frontend.ExposureTime1, before);
}

TEST_F(VqsParameterTest, SwitchPointsInPercentAndAbsolute)
{
    // The distance limit is 5000 mm: 20 % is 1000 mm.
    T_SwitchPoints points{};
    // Unit 0 marks a point in percent of the distance limit and unit 1 marks millimetres.
    points.Point1 = 20;
    points.Unit1 = 0;
    points.Point2 = 3000;
    points.Unit2 = 1;
    ASSERT_EQ(SetDigitalSwitchPoint1Out1(points), 0);
    ASSERT_EQ(SetDigitalSwitchPoint2Out1(points), 0);
    T_SwitchPoints absolute{};
    // Setting both units to 1 asks the getter for millimetres: 20 % becomes 1000 mm and 3000 mm
    // stays 3000.
    absolute.Unit1 = 1;
    absolute.Unit2 = 1;
    ASSERT_EQ(GetDigitalSwitchPointsOut1(&absolute), 0);
    EXPECT_DOUBLE_EQ(absolute.Point1, 1000);
    EXPECT_DOUBLE_EQ(absolute.Point2, 3000);
    // A zero-initialised record asks for percent: 3000 mm of the 5000 mm limit reads as 60 %.
    T_SwitchPoints percent{};
    ASSERT_EQ(GetDigitalSwitchPointsOut1(&percent), 0);
    EXPECT_DOUBLE_EQ(percent.Point1, 20);
    EXPECT_DOUBLE_EQ(percent.Point2, 60);
    EXPECT_EQ(percent.Unit1, 0);

    T_SwitchPoints analog{};
    analog.Point1 = 10;
    analog.Point2 = 90;
    // The analog points read back are those of the second argument: 10 % and 90 % of 5000 mm give
    // 500 mm and 4500 mm.
    ASSERT_EQ(SetAnalogSwitchPoints(percent, analog), 0);
    T_SwitchPoints readAnalog{};
    readAnalog.Unit1 = 1;
    readAnalog.Unit2 = 1;
    ASSERT_EQ(GetAnalogSwitchPoints(&readAnalog), 0);
    EXPECT_DOUBLE_EQ(readAnalog.Point1, 500);
    EXPECT_DOUBLE_EQ(readAnalog.Point2, 4500);

    // 150 % lies past the limit and is refused on output 2.
    points.Point1 = 150; // percent
    EXPECT_EQ(SetDigitalSwitchPoint1Out2(points), vqs::kValueOutOfRange);
}

TEST_F(VqsParameterTest, EditModesAreKeptBySensor)
{
    // All four modes from 2 down to -1 are accepted and mirrored in the simulator's edit mode; 5
    // lies outside them.
    for (int mode : {2, 1, 0, -1}) {
        int value = mode;
        ASSERT_EQ(SetEditMode(&value), 0);
        EXPECT_EQ(sensor->State().editMode, mode);
    }
    int bad = 5;
    EXPECT_EQ(SetEditMode(&bad), vqs::kValueOutOfRange);
}

TEST_F(VqsParameterTest, MissingBuffersAreRefusedWithoutACall)
{
    // The log is emptied first, so the check at the end covers only these four calls and shows
    // none of them reached the sensor.
    sensor->ClearCallLog();
    EXPECT_EQ(GetLaser(nullptr), vqs::kInvalidArgument);
    EXPECT_EQ(GetSensorName(nullptr), vqs::kInvalidArgument);
    EXPECT_EQ(GetRegionsOfInterest(nullptr, 36), vqs::kInvalidArgument);
    EXPECT_EQ(SetEditMode(nullptr), vqs::kInvalidArgument);
    EXPECT_TRUE(sensor->CallLog().empty());
}

TEST_F(VqsParameterTest, CompatibilityListsAreWalked)
{
    // Each list is read in a fixed order: build it, ask its size, then read the current entry and
    // advance once per entry.
    ASSERT_EQ(GetCompatibleSensorTypesList(), 0);
    int count = 0;
    ASSERT_EQ(CompatibleSensorTypesListGetSize(&count), 0);
    std::vector<std::string> types;
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        ASSERT_EQ(CompatibleSensorTypesListGetCurrentData(text), 0);
        types.push_back(text);
        ASSERT_EQ(CompatibleSensorTypesListNextProduct(), 0);
    }
    EXPECT_EQ(CompatibleSensorTypesListFreeMem(), 0);
    EXPECT_EQ(types, (std::vector<std::string>{"VQS510KL", "VQS510"}));

    ASSERT_EQ(GetCompatibleSDVersionsList(), 0);
    ASSERT_EQ(CompatibleSDVersionsListGetSize(&count), 0);
    EXPECT_EQ(count, 3);
    char first[256] = {};
    ASSERT_EQ(CompatibleSDVersionsListGetCurrentData(first), 0);
    EXPECT_STREQ(first, "1.4.040");
    EXPECT_EQ(CompatibleSDVersionsListFreeMem(), 0);
    // After the list is freed, even its size query is refused.
    EXPECT_EQ(CompatibleSDVersionsListGetSize(&count), vqs::kInvalidArgument) << "released";
}
