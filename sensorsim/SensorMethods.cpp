/*
 * Registers the simulated sensor's XML-RPC methods, each as an operation on the shared SimState.
 * Registrar wraps every operation: text parameters are converted from the wire's code page, the
 * operation runs under the core's mutex, and the reply carries the injected sensor-state code
 * under "code" and, when the operation gives one, its value under "value". Operations refuse a
 * call by throwing an XmlRpcException with a sensor result code through Refuse, and the library
 * answers it as a fault with that code. The firmware update is added straight on the server
 * without the wrapper and answers a bare 0. AddSensorMethods is the one entry point and adds each
 * group in turn.
 */
#include "SensorMethods.h"

#include "CodePageText.h"
#include "FirmwareImage.h"
#include "Loopback.h"
#include "Scene.h"
#include "VqsResultCodes.h"
#include "VqsWire.h"

#include <arpa/inet.h>
#include <cstring>
#include <memory>
#include <tuple>

namespace sensorsim {

namespace {

using XmlRpc::XmlRpcValue;
using namespace sensorwire;
using Operation = std::function<XmlRpcValue(SimState&, const XmlRpcValue&)>;

// The code becomes the fault code the client receives, and why becomes its fault string.
[[noreturn]] void Refuse(int code, const std::string& why)
{
    throw XmlRpc::XmlRpcException(why, code);
}

int IntAt(const XmlRpcValue& params, int index) { return AsInt(Element(params, index)); }
double DoubleAt(const XmlRpcValue& params, int index) { return AsDouble(Element(params, index)); }
std::string TextAt(const XmlRpcValue& params, int index) { return AsString(Element(params, index)); }

// Both bounds are inclusive: InRange(2, -1, 2) returns 2, while InRange(3, -1, 2) refuses with
// kValueOutOfRange.
int InRange(int value, int low, int high)
{
    if (value < low || value > high)
        Refuse(vqs::kValueOutOfRange, "value out of range");
    return value;
}

double AtLeastZero(double value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negative values.
    if (!(value >= 0))
        Refuse(vqs::kValueOutOfRange, "value out of range");
    return value;
}

bool IsDottedIPv4(const std::string& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

// What a sensor restarts for; its MAC address is its own.
bool NetworkChanged(const T_NetworkParams& before, const T_NetworkParams& sent)
{
    // Compares the record as the client sent it, field by field, with the address texts compared
    // as text.
    return before.DHCP != sent.DHCP || TextOf(before.IPAddress) != TextOf(sent.IPAddress)
           || TextOf(before.SubnetMask) != TextOf(sent.SubnetMask) || TextOf(before.Gateway) != TextOf(sent.Gateway)
           || before.XMLRPCPort != sent.XMLRPCPort || before.VideoPort != sent.VideoPort;
}

// Any nonzero first parameter means on: 5 gives 1, 0 gives 0.
int Switch(const XmlRpcValue& params) { return IntAt(params, 0) ? 1 : 0; }

void CheckName(const std::string& name)
{
    // A name of 1 to 32 bytes is accepted when none of its bytes is a control character below 32;
    // bytes of 128 and above pass because c is unsigned.
    if (name.empty() || name.size() > 32)
        Refuse(vqs::kInvalidName, "invalid product name");
    for (unsigned char c : name)
        if (c < 32)
            Refuse(vqs::kInvalidName, "invalid product name");
}

// Checks run in order of range, occupancy and name, so a free slot reports kSlotEmpty even when
// the name differs too; the name must match exactly.
SimProduct& ProductAt(SimState& state, int slot, const std::string& name)
{
    if (slot < 0 || slot >= state.ProductCount())
        Refuse(vqs::kSlotOutOfRange, "slot out of range");
    SimProduct& product = state.products[slot];
    if (product.IsFree())
        Refuse(vqs::kSlotEmpty, "slot is empty");
    if (product.name != name)
        Refuse(vqs::kNameMismatch, "the slot holds another product");
    return product;
}

// exceptSlot lets a product keep its own name, so renaming a product to its current name passes;
// -1 excepts no slot.
void CheckUnusedName(const SimState& state, const std::string& name, int exceptSlot)
{
    CheckName(name);
    const int holder = state.FindProduct(name);
    if (holder >= 0 && holder != exceptSlot)
        Refuse(vqs::kNameInUse, "name already used");
}

// Unit 0 means a percentage of DistanceLimit and any other unit means millimetres: with a limit of
// 5000, 40 becomes 2000 mm. The result must lie from 0 to the limit.
double ToMillimetres(const SimState& state, double value, int unit)
{
    const double absolute = unit ? value : value * state.DistanceLimit() / 100.0;
    if (!(absolute >= 0 && absolute <= state.DistanceLimit()))
        Refuse(vqs::kValueOutOfRange, "switch point out of range");
    return absolute;
}

// The stored points are in millimetres; each is reported in the unit the caller asks for, point by
// point, so 2000 mm with a limit of 5000 reads back as 40 in percent.
XmlRpcValue PointsIn(const SimState& state, const SimSwitchPoints& points, const XmlRpcValue& params)
{
    T_SwitchPoints record{};
    record.Unit1 = IntAt(params, 0) ? 1 : 0;
    record.Unit2 = IntAt(params, 1) ? 1 : 0;
    const double percent = 100.0 / state.DistanceLimit();
    record.Point1 = record.Unit1 ? points.point1 : points.point1 * percent;
    record.Point2 = record.Unit2 ? points.point2 : points.point2 * percent;
    return FromSwitchPoints(record);
}

double ScenePointMean(const SimCore& core, const SimState& state, const T_SensorROI* roi)
{
    // Renders a fresh frame at the current running time, so teaching measures what the stream
    // shows at that moment; the payload is allocated on the heap because it holds several full
    // pictures.
    auto frame = std::make_unique<FramePayload>();
    RenderFrame(state, core.SecondsRunning(), *frame);
    return 1000.0 * MeanDistance(frame->distance, roi); // the picture is in metres
}

// Bound to one server and core, so each add(...) call registers one operation under
// VqsMethod(function).
class Registrar {
public:
    Registrar(RpcServer& server, SimCore& core) : m_server(server), m_core(core) {}

    void operator()(const std::string& function, Operation operation)
    {
        // The lambda captures these references instead of the Registrar, so it stays valid after
        // the Registrar is gone.
        RpcServer& server = m_server;
        SimCore& core = m_core;
        m_server.Add(VqsMethod(function), [&server, &core, operation](XmlRpcValue& params, XmlRpcValue& result) {
            // The sensor keeps its texts in its 8-bit code page.
            XmlRpcValue texts = params;
            sensorwire::TextsFromWire(texts);
            XmlRpcValue value;
            {
                // Only the operation holds the lock; a refusal thrown inside it leaves the lock
                // through the guard and skips the reply below.
                std::lock_guard<std::mutex> guard(core.mutex);
                value = operation(core.state, texts);
            }
            // A call without a scripted code answers with code 0.
            result["code"] = server.InjectedCode();
            // An operation returning a default XmlRpcValue, as the setters do, leaves "value" out
            // of the reply.
            if (value.valid()) {
                sensorwire::TextsToWire(value);
                result["value"] = value;
            }
        });
    }

private:
    RpcServer& m_server;
    SimCore& m_core;
};

void AddConnectionMethods(Registrar& add, SimCore& core)
{
    add("Connect", [&core](SimState& s, const XmlRpcValue&) {
        XmlRpcValue value;
        value["version"] = s.interfaceVersion;
        value["type"] = s.sensorType;
        // The video port lives in the core, not the state, and is read atomically.
        value["videoPort"] = core.videoPort.load();
        return value;
    });
    add("Disconnect", [](SimState& s, const XmlRpcValue&) {
        s.editMode = 0;
        return XmlRpcValue();
    });
    add("SetEditMode", [](SimState& s, const XmlRpcValue& p) {
        // Accepts edit modes -1 to 2 and returns the mode now set.
        s.editMode = InRange(IntAt(p, 0), -1, 2);
        return XmlRpcValue(s.editMode);
    });
    add("TriggerImage", [&core](SimState&, const XmlRpcValue&) {
        // Each call adds one pending trigger, so several calls queue several.
        ++core.pendingTriggers;
        return XmlRpcValue();
    });
    add("SetImageSource", [](SimState& s, const XmlRpcValue& p) {
        s.imageSource = InRange(IntAt(p, 0), 0, 1);
        return XmlRpcValue();
    });
    add("StartLiveImageServer", [&core](SimState&, const XmlRpcValue& p) {
        // Only the core's own video port is accepted; any other port refuses with
        // kUnknownSelector.
        if (IntAt(p, 0) != core.videoPort)
            Refuse(vqs::kUnknownSelector, "no live image server on that port");
        return XmlRpcValue();
    });
    add("StopLiveImageServer", [](SimState&, const XmlRpcValue&) { return XmlRpcValue(); });
    add("GetCompatibleSensorTypesList", [](SimState& s, const XmlRpcValue&) { return FromTexts(s.compatibleSensorTypes); });
    add("GetCompatibleSDVersionsList", [](SimState& s, const XmlRpcValue&) { return FromTexts(s.compatibleSDVersions); });
}

void AddProductMethods(Registrar& add)
{
    add("GetProductList", [](SimState& s, const XmlRpcValue&) {
        XmlRpcValue value;
        value["active"] = s.activeSlot;
        XmlRpcValue products;
        // setSize(0) makes the list an empty array rather than an unset value when every slot is
        // free.
        products.setSize(0);
        for (int slot = 0; slot < s.ProductCount(); ++slot) {
            // Free slots are left out, so the slot numbers in the list can have gaps.
            if (s.products[slot].IsFree())
                continue;
            XmlRpcValue entry;
            entry["slot"] = slot;
            entry["name"] = s.products[slot].name;
            // Writing at index size() grows the array by one.
            products[products.size()] = entry;
        }
        value["products"] = products;
        return value;
    });
    add("GetActiveProduct", [](SimState& s, const XmlRpcValue&) {
        XmlRpcValue value;
        value["number"] = s.activeSlot;
        // The name is empty while no product is active.
        value["name"] = s.activeSlot >= 0 ? s.products[s.activeSlot].name : std::string();
        return value;
    });
    add("SetProduct", [](SimState& s, const XmlRpcValue& p) {
        const int slot = IntAt(p, 0);
        const std::string name = TextAt(p, 1);
        // In edit mode 2 a free slot takes a new product of the default
        // parameters under the name: that is how the program creates one.
        if (s.editMode == 2 && slot >= 0 && slot < s.ProductCount() && s.products[slot].IsFree()) {
            // The name is checked before the slot is filled, so a name already in use refuses
            // without creating anything.
            CheckUnusedName(s, name, slot);
            s.products[slot] = SimProduct{};
            s.products[slot].name = name;
        }
        // Validates the slot for every path: out of range, still free outside edit mode 2, or
        // holding another name all refuse before activeSlot changes.
        ProductAt(s, slot, name);
        s.activeSlot = slot;
        return XmlRpcValue();
    });
    add("RenamePrduct", [](SimState& s, const XmlRpcValue& p) {
        const int slot = IntAt(p, 0);
        // The current name must match the slot; the new one may equal it because this slot is
        // excepted.
        SimProduct& product = ProductAt(s, slot, TextAt(p, 1));
        const std::string newName = TextAt(p, 2);
        CheckUnusedName(s, newName, slot);
        product.name = newName;
        return XmlRpcValue();
    });
    add("CopyProduct", [](SimState& s, const XmlRpcValue& p) {
        // The source is copied by value, and the target must be in range and free.
        const SimProduct source = ProductAt(s, IntAt(p, 0), TextAt(p, 1));
        const int target = IntAt(p, 2);
        if (target < 0 || target >= s.ProductCount())
            Refuse(vqs::kSlotOutOfRange, "target slot out of range");
        if (!s.products[target].IsFree())
            Refuse(vqs::kSlotInUse, "target slot is used");
        const std::string newName = TextAt(p, 3);
        // With -1 excepted, the new name may not equal any stored name, the source's included.
        CheckUnusedName(s, newName, -1);
        s.products[target] = source;
        s.products[target].name = newName;
        return XmlRpcValue();
    });
    add("DeleteProduct", [](SimState& s, const XmlRpcValue& p) {
        const int slot = IntAt(p, 0);
        ProductAt(s, slot, TextAt(p, 1));
        // The slot is reset to defaults with its name cleared, and deleting the active product
        // leaves none active.
        s.products[slot] = SimProduct{};
        s.products[slot].name.clear();
        if (s.activeSlot == slot)
            s.activeSlot = -1;
        return XmlRpcValue();
    });
    add("UploadProduct", [](SimState& s, const XmlRpcValue& p) {
        const std::string name = TextAt(p, 0);
        const int slot = IntAt(p, 1);
        // Unlike CopyProduct, this replaces whatever the slot holds, used or free; only a name
        // held by another slot refuses.
        if (slot < 0 || slot >= s.ProductCount())
            Refuse(vqs::kSlotOutOfRange, "slot out of range");
        CheckUnusedName(s, name, slot);
        const std::vector<char> bytes = ToBytes(Element(p, 2));
        SimProduct product;
        if (!product.FromFile(QByteArray(bytes.data(), int(bytes.size()))))
            Refuse(vqs::kInvalidProductFile, "no product file");
        // The stored name comes from the parameter, not from the file.
        product.name = name;
        s.products[slot] = product;
        return XmlRpcValue();
    });
    add("DownloadProduct", [](SimState& s, const XmlRpcValue& p) {
        // The parameters come as name then slot, the reverse of the other product methods.
        const QByteArray bytes = ProductAt(s, IntAt(p, 1), TextAt(p, 0)).ToFile();
        return FromBytes(std::vector<char>(bytes.begin(), bytes.end()));
    });
}

void AddIdentityMethods(Registrar& add, SimCore& core)
{
    add("GetSensorName", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.name); });
    add("SetSensorName", [](SimState& s, const XmlRpcValue& p) {
        // Longer texts are cut rather than refused: names to 31 bytes, locations below to 63.
        s.name = TextAt(p, 0).substr(0, 31);
        return XmlRpcValue();
    });
    add("GetSensorLocation", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.location); });
    add("SetSensorLocation", [](SimState& s, const XmlRpcValue& p) {
        s.location = TextAt(p, 0).substr(0, 63);
        return XmlRpcValue();
    });
    add("GetSoftwareVersion", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.softwareVersion); });
    add("GetSensorType", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.sensorType); });
    add("GetSWVersion", [](SimState& s, const XmlRpcValue&) {
        return FromTexts(std::vector<std::string>(s.swVersions.begin(), s.swVersions.end()));
    });
    add("GetRanges", [](SimState& s, const XmlRpcValue&) { return FromRanges(s.ranges); });
    add("GetNetworkParams", [](SimState& s, const XmlRpcValue&) { return FromNetwork(s.network); });
    add("SetNetworkParams", [&core](SimState& s, const XmlRpcValue& p) {
        const T_NetworkParams sent = ToNetwork(Element(p, 0));
        // With DHCP on, the addresses are not checked; with it off, each of the three must read as
        // dotted IPv4 within its first 16 characters.
        for (const char* text : {sent.IPAddress, sent.SubnetMask, sent.Gateway}) {
            const std::string dotted = TextOf(text, 16);
            if (!sent.DHCP && !IsDottedIPv4(dotted))
                Refuse(vqs::kValueOutOfRange, "invalid address");
        }
        // Both ports must lie from 1 to 65535.
        InRange(sent.XMLRPCPort, 1, 65535);
        InRange(sent.VideoPort, 1, 65535);
        const T_NetworkParams before = s.network;
        s.network = sent;
        std::memcpy(s.network.MACAddress, before.MACAddress, sizeof before.MACAddress); // the sensor's own
        // An address outside loopback is not taken: the sensor stays where it is.
        if (!IsLoopback(TextOf(sent.IPAddress)))
            std::memcpy(s.network.IPAddress, before.IPAddress, sizeof before.IPAddress);
        // Set on every accepted call, even when nothing changed.
        s.networkAssigned = true;
        if (NetworkChanged(before, sent))
            core.restartRequested = true; // as a real sensor does, once the answer is out
        return XmlRpcValue();
    });
    add("GetLaser", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.laser); });
    add("SetLaser", [](SimState& s, const XmlRpcValue& p) {
        s.laser = Switch(p);
        return XmlRpcValue();
    });
    add("GetExternalProductSwitching", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.externalProductSwitching); });
    add("SetExternalProductSwitching", [](SimState& s, const XmlRpcValue& p) {
        s.externalProductSwitching = Switch(p);
        return XmlRpcValue();
    });
    add("GetTriggerDebounce", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.triggerDebounce); });
    add("SetTriggerDebounce", [](SimState& s, const XmlRpcValue& p) {
        s.triggerDebounce = Switch(p);
        return XmlRpcValue();
    });
}

void AddFrontendMethods(Registrar& add)
{
    // These methods read and change the live product, as do the image-definition and output
    // methods below.
    add("GetFrontendData", [](SimState& s, const XmlRpcValue&) { return FromFrontend(s.Live().frontend); });
    add("SetFrontendData", [](SimState& s, const XmlRpcValue& p) {
        const T_FrontendData data = ToFrontend(Element(p, 0));
        // BackgroundMode must be 0 or 3 and Dynamics 0 or 1; both exposures must be positive,
        // while the idle time may be 0.
        if ((data.BackgroundMode != 0 && data.BackgroundMode != 3) || (data.Dynamics != 0 && data.Dynamics != 1)
            || data.ExposureTime1 <= 0 || data.ExposureTime2 <= 0 || data.IdleTime < 0)
            Refuse(vqs::kValueOutOfRange, "front-end value out of range");
        s.Live().frontend = data;
        return XmlRpcValue();
    });
    add("ResetFrontend", [](SimState& s, const XmlRpcValue&) {
        // A default SimProduct supplies the values; only the front end, filters and averaging are
        // reset, and the other settings keep theirs.
        const SimProduct defaults;
        s.Live().frontend = defaults.frontend;
        s.Live().filters = defaults.filters;
        s.Live().averaging = defaults.averaging;
        return XmlRpcValue();
    });
    add("GetTrigger", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.Live().triggerMode); });
    add("SetTrigger", [](SimState& s, const XmlRpcValue& p) {
        // Trigger modes 1 to 3 are accepted.
        s.Live().triggerMode = InRange(IntAt(p, 0), 1, 3);
        return XmlRpcValue();
    });
    add("GetAverageDetermination", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.Live().averaging); });
    add("SetAverageDetermination", [](SimState& s, const XmlRpcValue& p) {
        // The bounds come from the sensor's ranges record and are inclusive.
        s.Live().averaging =
            InRange(IntAt(p, 0), s.ranges.Words[kRangeMinAveraging], s.ranges.Words[kRangeMaxAveraging]);
        return XmlRpcValue();
    });
    add("GetAvailableFilters", [](SimState& s, const XmlRpcValue&) { return FromFilters(s.Live().filters); });
    add("SetMedianFilterStatus", [](SimState& s, const XmlRpcValue& p) {
        s.Live().filters.Median = std::uint8_t(Switch(p));
        return XmlRpcValue();
    });
    add("SetMeanFilterStatus", [](SimState& s, const XmlRpcValue& p) {
        s.Live().filters.Mean = std::uint8_t(Switch(p));
        return XmlRpcValue();
    });
    add("CalculateExposureTime", [](SimState& s, const XmlRpcValue&) {
        // Farther backgrounds need longer exposure.
        s.Live().frontend.ExposureTime1 = 400 + int(s.Live().referencePlane / 4);
        return XmlRpcValue();
    });
}

void AddImageDefinitionMethods(Registrar& add, SimCore& core)
{
    add("GetProgram", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.Live().program); });
    add("SetProgram", [](SimState& s, const XmlRpcValue& p) {
        // The scene treats program 0 as volume, 4 to 6 as level above the reference, and the
        // others as mean distance.
        s.Live().program = InRange(IntAt(p, 0), 0, 6);
        return XmlRpcValue();
    });
    add("GetUnit", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.Live().unit); });
    add("SetUnit", [](SimState& s, const XmlRpcValue& p) {
        s.Live().unit = InRange(IntAt(p, 0), 0, 2);
        return XmlRpcValue();
    });
    add("GetRegionsOfInterest", [](SimState& s, const XmlRpcValue& p) {
        // The requested count is capped at the stored regions: asking for 10 with 3 stored returns
        // 3, while asking for more than kSensorROIArraySize refuses.
        const int count = std::min<int>(InRange(IntAt(p, 0), 0, kSensorROIArraySize), int(s.Live().rois.size()));
        return FromRois(s.Live().rois.data(), count);
    });
    add("SetRegionsOfInterest", [](SimState& s, const XmlRpcValue& p) {
        std::vector<T_SensorROI> used;
        for (const T_SensorROI& roi : ToRois(Element(p, 0), kSensorROIArraySize)) {
            // An entry whose four bounds are all 0 counts as unused and is skipped.
            if (roi.FirstColumn == 0 && roi.FirstRow == 0 && roi.LastColumn == 0 && roi.LastRow == 0)
                continue;
            // A last bound may equal the picture's width or height; the scene limits reading to
            // the last pixel.
            if (roi.FirstColumn < 0 || roi.FirstRow < 0 || roi.LastColumn > kSensorColumns || roi.LastRow > kSensorRows
                || roi.FirstColumn > roi.LastColumn || roi.FirstRow > roi.LastRow)
                Refuse(vqs::kValueOutOfRange, "region outside the picture");
            used.push_back(roi);
        }
        // Only regions in use count against MaxRoiCount, and the stored list is replaced only when
        // every check has passed.
        if (int(used.size()) > s.MaxRoiCount())
            Refuse(vqs::kValueOutOfRange, "too many regions");
        s.Live().rois = used;
        return XmlRpcValue();
    });
    add("GetReferencePlane", [](SimState& s, const XmlRpcValue&) {
        XmlRpcValue value;
        value["value"] = s.Live().referencePlane;
        value["flag"] = s.Live().referencePlaneFlag;
        return value;
    });
    add("SetReferencePlane", [](SimState& s, const XmlRpcValue& p) {
        s.Live().referencePlane = AtLeastZero(DoubleAt(p, 0));
        // Setting the plane, like teaching it, resets the flag to 0.
        s.Live().referencePlaneFlag = 0;
        return XmlRpcValue();
    });
    add("GetReferenceObject", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.Live().referenceObject); });
    add("SetReferenceObject", [](SimState& s, const XmlRpcValue& p) {
        s.Live().referenceObject = AtLeastZero(DoubleAt(p, 0));
        return XmlRpcValue();
    });
    add("TeachReferencePlane", [&core](SimState& s, const XmlRpcValue&) {
        if (s.activeSlot < 0)
            Refuse(vqs::kNoActiveProduct, "no active product");
        // The mean of every valid pixel in the picture, in millimetres.
        s.Live().referencePlane = ScenePointMean(core, s, nullptr);
        s.Live().referencePlaneFlag = 0;
        return XmlRpcValue(s.Live().referencePlane);
    });
    add("TeachReferenceObject", [&core](SimState& s, const XmlRpcValue& p) {
        if (s.activeSlot < 0)
            Refuse(vqs::kNoActiveProduct, "no active product");
        const int roi = IntAt(p, 0);
        // The index must name a stored region, counted from 0.
        if (roi < 0 || roi >= int(s.Live().rois.size()))
            Refuse(vqs::kUnknownSelector, "no such region");
        s.Live().referenceObject = ScenePointMean(core, s, &s.Live().rois[roi]);
        return XmlRpcValue(s.Live().referenceObject);
    });
    add("GetSegmentOffset", [](SimState& s, const XmlRpcValue&) { return XmlRpcValue(s.Live().segmentOffsetMetres); });
    add("SetSegmentOffset", [](SimState& s, const XmlRpcValue& p) {
        s.Live().segmentOffsetMetres = AtLeastZero(DoubleAt(p, 0));
        return XmlRpcValue();
    });
}

void AddOutputMethods(Registrar& add)
{
    auto output = [](const XmlRpcValue& p) {
        // The output number is the first parameter, and only 1 and 2 exist.
        const int number = IntAt(p, 0);
        if (number != 1 && number != 2)
            Refuse(vqs::kUnknownSelector, "no such output");
        return number;
    };
    add("GetConfigureOutput", [output](SimState& s, const XmlRpcValue& p) {
        return XmlRpcValue(output(p) == 1 ? s.Live().output1Mode : s.Live().output2Mode);
    });
    add("SetConfigureOutput", [output](SimState& s, const XmlRpcValue& p) {
        // The mode is checked before the output number, so a bad mode refuses as out of range even
        // for an unknown output.
        const int mode = InRange(IntAt(p, 1), 0, 7);
        (output(p) == 1 ? s.Live().output1Mode : s.Live().output2Mode) = mode;
        return XmlRpcValue();
    });
    add("GetIOConfigControlMode", [](SimState& s, const XmlRpcValue& p) {
        // At most two modes come back: asking for 5 gives 2, while asking for 17 refuses.
        const int count = std::min(InRange(IntAt(p, 0), 0, 16), 2);
        XmlRpcValue modes;
        modes.setSize(count);
        for (int i = 0; i < count; ++i)
            modes[i] = s.Live().controlModes[i];
        return modes;
    });
    add("SetIOConfigControlMode", [](SimState& s, const XmlRpcValue& p) {
        const XmlRpcValue& modes = Element(p, 0);
        // Fewer than two modes leave the remaining ones as they were.
        const int count = ArraySize(modes);
        if (count > 2)
            Refuse(vqs::kValueOutOfRange, "two outputs only");
        for (int i = 0; i < count; ++i)
            s.Live().controlModes[i] = InRange(AsInt(Element(modes, i)), 0, 3);
        return XmlRpcValue();
    });
    using Select = SimSwitchPoints& (*)(SimState&);
    // Each selector picks one of the live product's three pairs of switch points.
    static const Select out1 = [](SimState& s) -> SimSwitchPoints& { return s.Live().out1; };
    static const Select out2 = [](SimState& s) -> SimSwitchPoints& { return s.Live().out2; };
    static const Select analog = [](SimState& s) -> SimSwitchPoints& { return s.Live().analog; };
    const std::pair<const char*, Select> readers[] = {
        {"GetDigitalSwitchPointsOut1", out1}, {"GetDigitalSwitchPointsOut2", out2}, {"GetAnalogSwitchPoints", analog}};
    for (const auto& [name, select] : readers)
        add(name, [select = select](SimState& s, const XmlRpcValue& p) { return PointsIn(s, select(s), p); });
    const std::tuple<const char*, Select, int> writers[] = {{"SetDigitalSwitchPoint1Out1", out1, 1},
                                                            {"SetDigitalSwitchPoint2Out1", out1, 2},
                                                            {"SetDigitalSwitchPoint1Out2", out2, 1},
                                                            {"SetDigitalSwitchPoint2Out2", out2, 2}};
    for (const auto& [name, select, point] : writers) {
        add(name, [select = select, point = point](SimState& s, const XmlRpcValue& p) {
            // Each setter reads a whole switch-point record but uses only its own point and that
            // point's unit.
            const T_SwitchPoints record = ToSwitchPoints(Element(p, 0));
            if (point == 1)
                select(s).point1 = ToMillimetres(s, record.Point1, record.Unit1);
            else
                select(s).point2 = ToMillimetres(s, record.Point2, record.Unit2);
            return XmlRpcValue();
        });
    }
    add("SetAnalogSwitchPoints", [](SimState& s, const XmlRpcValue& p) {
        // The record is the second parameter; both points are set at once, each converted with its
        // own unit.
        const T_SwitchPoints record = ToSwitchPoints(Element(p, 1));
        s.Live().analog = SimSwitchPoints{ToMillimetres(s, record.Point1, record.Unit1),
                                          ToMillimetres(s, record.Point2, record.Unit2)};
        return XmlRpcValue();
    });
    add("SetDelayTime", [](SimState& s, const XmlRpcValue& p) {
        // Both delays must be 0 or more.
        s.Live().switchDelay = AtLeastZero(DoubleAt(p, 0));
        s.Live().backSwitchDelay = AtLeastZero(DoubleAt(p, 1));
        return XmlRpcValue();
    });
}

void AddFirmwareUpdate(RpcServer& server, SimCore& core)
{
    // Added straight on the server, not through Registrar, so the image's bytes are not
    // text-converted and the reply is a bare 0 with no code field.
    server.Add(kFirmwareUpdateMethod, [&core](XmlRpcValue& params, XmlRpcValue& result) {
        const std::vector<char> image = ToBytes(Element(params, 0));
        // The image is checked before the lock is taken; a refusal carries the check's own code as
        // its fault code.
        const int verdict = CheckFirmwareImage(QByteArray(image.data(), static_cast<qsizetype>(image.size())));
        if (verdict != 0)
            Refuse(verdict, "not a valid firmware image");
        const int version = FirmwareImageVersion(QByteArray(image.data(), static_cast<qsizetype>(image.size())));
        std::lock_guard<std::mutex> guard(core.mutex);
        // The whole image is kept, header included, and each accepted image counts one update.
        core.state.lastFirmware.assign(image.begin(), image.end());
        ++core.state.firmwareUpdates;
        // It runs the software it took; an image without a version leaves the one it had.
        if (version >= 0)
            core.state.softwareVersion = version;
        result = 0;
    });
}

} // namespace

void AddSensorMethods(RpcServer& server, SimCore& core)
{
    // Methods are added group by group in this order, which is the order that MethodNames reports.
    Registrar add(server, core);
    AddConnectionMethods(add, core);
    AddProductMethods(add);
    AddIdentityMethods(add, core);
    AddFrontendMethods(add);
    AddImageDefinitionMethods(add, core);
    AddOutputMethods(add);
    AddFirmwareUpdate(server, core);
}

} // namespace sensorsim
