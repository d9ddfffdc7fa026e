/*
 * Converts the simulated sensor's state, and each of its products, to and from JSON objects, and a
 * single product to and from a standalone file. The ToJson methods write each kept field, and the
 * FromJson methods read each key back with a fallback, so a missing or mistyped key never fails a
 * load. A product is read into a fresh default product and then assigned in one step, so its
 * missing keys take the defaults. The sensor state is updated in place, so its missing keys keep
 * the current values. SimState::FromJson first settles the range words, then rebuilds the product
 * list to that size, fills it and checks the active slot against it.
 */
#include "SimState.h"

#include "VqsWire.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sensorsim {

namespace {

using sensorwire::CopyText;
using sensorwire::TextOf;

// Writes the words in order, so ReadWords can restore them by position.
QJsonArray Words(const std::int32_t* words, int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(words[i]);
    return array;
}

// Accepts only an array of exactly count numbers. A non-array reads as an empty array and fails
// for any count above zero. On failure, words may already be partly overwritten, so callers use
// words only when this returns true.
bool ReadWords(const QJsonValue& value, std::int32_t* words, int count)
{
    const QJsonArray array = value.toArray();
    if (array.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!array[i].isDouble())
            return false;
        words[i] = array[i].toInt();
    }
    return true;
}

QJsonObject PointsJson(const SimSwitchPoints& points)
{
    return QJsonObject{{"point1", points.point1}, {"point2", points.point2}};
}

// Each point falls back on its own. A value that is not an object reads as an empty object, so
// both points keep the fallback.
SimSwitchPoints PointsFrom(const QJsonValue& value, const SimSwitchPoints& fallback)
{
    const QJsonObject json = value.toObject();
    return SimSwitchPoints{json.value("point1").toDouble(fallback.point1), json.value("point2").toDouble(fallback.point2)};
}

// Goes through c_str, so the text ends at its first NUL byte.
QString Text(const std::string& text)
{
    return QString::fromLatin1(text.c_str());
}

// Any value that is not a string, including a missing key, gives the fallback.
std::string Latin1(const QJsonValue& value, const std::string& fallback)
{
    return value.isString() ? value.toString().toLatin1().toStdString() : fallback;
}

} // namespace

// Fixed-size records are written as plain arrays in field order, and FromJson reads them back by
// that order. Reordering an array here breaks every saved state.
QJsonObject SimProduct::ToJson() const
{
    QJsonObject json;
    json["name"] = Text(name);
    // Seven words in T_FrontendData order, matching the T_FrontendData construction in FromJson.
    const std::int32_t front[7] = {frontend.BackgroundMode, frontend.Dynamics,      frontend.Word2, frontend.ExposureTime1,
                                   frontend.ExposureTime2,  frontend.Word5,         frontend.IdleTime};
    json["frontend"] = Words(front, 7);
    json["averaging"] = averaging;
    json["filters"] = QJsonArray{filters.Median, filters.Mean, filters.ThirdSwitch, filters.ThirdValue,
                                 filters.FourthSwitch, filters.FourthValue};
    json["triggerMode"] = triggerMode;
    json["program"] = program;
    json["unit"] = unit;
    QJsonArray regions;
    for (const T_SensorROI& roi : rois)
        regions.append(QJsonArray{roi.FirstColumn, roi.FirstRow, roi.LastColumn, roi.LastRow});
    json["rois"] = regions;
    json["referencePlane"] = referencePlane;
    json["referencePlaneFlag"] = referencePlaneFlag;
    json["referenceObject"] = referenceObject;
    // The key is "segmentOffset", while the field is named segmentOffsetMetres; the two must be
    // kept in step with FromJson.
    json["segmentOffset"] = segmentOffsetMetres;
    json["output1Mode"] = output1Mode;
    json["output2Mode"] = output2Mode;
    json["controlModes"] = QJsonArray{controlModes[0], controlModes[1]};
    json["out1"] = PointsJson(out1);
    json["out2"] = PointsJson(out2);
    json["analog"] = PointsJson(analog);
    json["switchDelay"] = switchDelay;
    json["backSwitchDelay"] = backSwitchDelay;
    return json;
}

void SimProduct::FromJson(const QJsonObject& json)
{
    // Each fallback below comes from this default product, not from *this. A key left out of the
    // JSON therefore resets that field to its default.
    SimProduct read;
    // A missing name gives the empty string, which marks the slot free.
    read.name = Latin1(json.value("name"), "");
    std::int32_t front[7];
    // The frontend is replaced only when all seven words are present and numeric; otherwise the
    // default stays.
    if (ReadWords(json.value("frontend"), front, 7))
        read.frontend = T_FrontendData{front[0], front[1], front[2], front[3], front[4], front[5], front[6]};
    read.averaging = json.value("averaging").toInt(read.averaging);
    std::int32_t filterWords[6];
    // The three switch words are normalised to 0 or 1, so a stored 5 reads back as 1. The two
    // values are kept as they are.
    if (ReadWords(json.value("filters"), filterWords, 6)) {
        read.filters.Median = filterWords[0] ? 1 : 0;
        read.filters.Mean = filterWords[1] ? 1 : 0;
        read.filters.ThirdSwitch = filterWords[2] ? 1 : 0;
        read.filters.ThirdValue = filterWords[3];
        read.filters.FourthSwitch = filterWords[4] ? 1 : 0;
        read.filters.FourthValue = filterWords[5];
    }
    read.triggerMode = json.value("triggerMode").toInt(read.triggerMode);
    read.program = json.value("program").toInt(read.program);
    read.unit = json.value("unit").toInt(read.unit);
    // When "rois" is present, even an empty list replaces the default region. Malformed entries
    // are skipped, and entries past kSensorROIArraySize are dropped.
    if (json.contains("rois")) {
        read.rois.clear();
        for (const QJsonValue& region : json.value("rois").toArray()) {
            std::int32_t words[4];
            if (ReadWords(region, words, 4) && read.rois.size() < kSensorROIArraySize)
                read.rois.push_back(T_SensorROI{words[0], words[1], words[2], words[3]});
        }
    }
    read.referencePlane = json.value("referencePlane").toDouble(read.referencePlane);
    read.referencePlaneFlag = json.value("referencePlaneFlag").toInt(read.referencePlaneFlag);
    read.referenceObject = json.value("referenceObject").toDouble(read.referenceObject);
    read.segmentOffsetMetres = json.value("segmentOffset").toDouble(read.segmentOffsetMetres);
    read.output1Mode = json.value("output1Mode").toInt(read.output1Mode);
    read.output2Mode = json.value("output2Mode").toInt(read.output2Mode);
    // Taken only when there are exactly two entries. A non-numeric entry becomes 0.
    const QJsonArray modes = json.value("controlModes").toArray();
    if (modes.size() == 2)
        read.controlModes = {modes[0].toInt(), modes[1].toInt()};
    read.out1 = PointsFrom(json.value("out1"), read.out1);
    read.out2 = PointsFrom(json.value("out2"), read.out2);
    read.analog = PointsFrom(json.value("analog"), read.analog);
    read.switchDelay = json.value("switchDelay").toDouble(read.switchDelay);
    read.backSwitchDelay = json.value("backSwitchDelay").toDouble(read.backSwitchDelay);
    *this = read;
}

// The name is removed, so a file carries only parameters. QJsonObject keeps its keys sorted, so
// the same product always gives the same bytes.
QByteArray SimProduct::ToFile() const
{
    QJsonObject json = ToJson();
    json.remove("name");
    QJsonObject file{{"format", "vqs-product"}, {"version", 1}, {"parameters", json}};
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

// Rejects a parse error, a non-object document, any format other than "vqs-product", any version
// other than 1, and a missing parameters object. In all these cases the product is untouched.
bool SimProduct::FromFile(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject file = document.object();
    if (file.value("format").toString() != "vqs-product" || file.value("version").toInt() != 1
        || !file.value("parameters").isObject())
        return false;
    // The parameters carry no name, so FromJson would blank it and free the slot. The name is
    // saved here and put back afterwards, which means a loaded file changes only the parameters.
    const std::string keep = name;
    FromJson(file.value("parameters").toObject());
    name = keep;
    return true;
}

// The product count word and the size of products must agree. Both are 16 here, and FromJson keeps
// them equal when it loads. Only slots 0 and 1 get names; the other fourteen slots start free.
SimState::SimState()
{
    ranges.Words[0] = 0;
    ranges.Words[kRangeDistanceLimit] = 5000;
    ranges.Words[2] = 100;
    ranges.Words[3] = 10000;
    ranges.Words[4] = 0;
    ranges.Words[5] = 1000;
    ranges.Words[kRangeMinAveraging] = 1;
    ranges.Words[kRangeMaxAveraging] = 32;
    ranges.Words[kRangeProductCount] = 16;
    ranges.Words[kRangeMaxROICount] = 36;
    products.resize(16);
    products[0].name = "Default";
    products[1].name = "Boxes";
    products[1].program = 4;
    network.DHCP = 0;
    CopyText(network.IPAddress, sizeof network.IPAddress, "127.0.0.2");
    CopyText(network.SubnetMask, sizeof network.SubnetMask, "255.255.255.0");
    CopyText(network.Gateway, sizeof network.Gateway, "127.0.0.1");
    CopyText(network.MACAddress, sizeof network.MACAddress, "00:50:C2:00:00:02");
}

// A linear search that skips free slots, so an empty name never matches. When two slots hold the
// same name, the lower slot wins.
int SimState::FindProduct(const std::string& product) const
{
    for (int slot = 0; slot < ProductCount(); ++slot)
        if (!products[slot].IsFree() && products[slot].name == product)
            return slot;
    return -1;
}

// Free products are written too, so each product keeps its slot index across a save and load.
// editMode, regionEditingAllowed and lastFirmware are not written.
QJsonObject SimState::ToJson() const
{
    QJsonObject json;
    json["name"] = Text(name);
    json["location"] = Text(location);
    json["softwareVersion"] = softwareVersion;
    json["sensorType"] = Text(sensorType);
    json["interfaceVersion"] = Text(interfaceVersion);
    QJsonArray versions;
    for (const std::string& text : swVersions)
        versions.append(Text(text));
    json["swVersions"] = versions;
    // The network buffers are fixed-size char arrays, read through TextOf.
    json["dhcp"] = int(network.DHCP);
    json["networkAssigned"] = networkAssigned;
    json["ip"] = Text(TextOf(network.IPAddress));
    json["xmlRpcPort"] = int(network.XMLRPCPort);
    json["videoPort"] = int(network.VideoPort);
    json["subnetMask"] = Text(TextOf(network.SubnetMask));
    json["gateway"] = Text(TextOf(network.Gateway));
    json["mac"] = Text(TextOf(network.MACAddress));
    json["laser"] = laser;
    json["externalProductSwitching"] = externalProductSwitching;
    json["triggerDebounce"] = triggerDebounce;
    json["ranges"] = Words(ranges.Words, kRangeWordCount);
    QJsonArray productList;
    for (const SimProduct& product : products)
        productList.append(product.ToJson());
    json["products"] = productList;
    json["activeSlot"] = activeSlot;
    json["scratch"] = scratch.ToJson();
    json["imageSource"] = imageSource;
    json["sensorStateCode"] = sensorStateCode;
    json["temperature"] = temperature;
    QJsonArray types;
    for (const std::string& text : compatibleSensorTypes)
        types.append(Text(text));
    json["compatibleSensorTypes"] = types;
    QJsonArray sdVersions;
    for (const std::string& text : compatibleSDVersions)
        sdVersions.append(Text(text));
    json["compatibleSDVersions"] = sdVersions;
    json["firmwareUpdates"] = firmwareUpdates;
    return json;
}

void SimState::FromJson(const QJsonObject& json)
{
    name = Latin1(json.value("name"), name);
    location = Latin1(json.value("location"), location);
    softwareVersion = json.value("softwareVersion").toInt(softwareVersion);
    sensorType = Latin1(json.value("sensorType"), sensorType);
    interfaceVersion = Latin1(json.value("interfaceVersion"), interfaceVersion);
    const QJsonArray versions = json.value("swVersions").toArray();
    // Only the first kSWVersionTextCount entries are used. A shorter array leaves the later
    // entries unchanged.
    for (int i = 0; i < versions.size() && i < kSWVersionTextCount; ++i)
        swVersions[i] = Latin1(versions[i], swVersions[i]);
    // Any non-zero number turns DHCP on and is stored as 1.
    network.DHCP = json.value("dhcp").toInt(network.DHCP) ? 1 : 0;
    networkAssigned = json.value("networkAssigned").toBool(networkAssigned);
    CopyText(network.IPAddress, sizeof network.IPAddress, Latin1(json.value("ip"), TextOf(network.IPAddress)));
    network.XMLRPCPort = json.value("xmlRpcPort").toInt(network.XMLRPCPort);
    network.VideoPort = json.value("videoPort").toInt(network.VideoPort);
    CopyText(network.SubnetMask, sizeof network.SubnetMask, Latin1(json.value("subnetMask"), TextOf(network.SubnetMask)));
    CopyText(network.Gateway, sizeof network.Gateway, Latin1(json.value("gateway"), TextOf(network.Gateway)));
    CopyText(network.MACAddress, sizeof network.MACAddress, Latin1(json.value("mac"), TextOf(network.MACAddress)));
    laser = json.value("laser").toInt(laser);
    externalProductSwitching = json.value("externalProductSwitching").toInt(externalProductSwitching);
    triggerDebounce = json.value("triggerDebounce").toInt(triggerDebounce);
    // The ranges are replaced only when the whole array is valid. The product count is clamped to
    // 1..1024 and the region count to 0..128, so 0 products becomes 1 and 5000 becomes 1024.
    T_Ranges readRanges{};
    if (ReadWords(json.value("ranges"), readRanges.Words, kRangeWordCount)) {
        readRanges.Words[kRangeProductCount] = std::clamp(readRanges.Words[kRangeProductCount], 1, 1024);
        readRanges.Words[kRangeMaxROICount] = std::clamp(readRanges.Words[kRangeMaxROICount], 0, 128);
        ranges = readRanges;
    }
    // The product list is always rebuilt as default, free products sized by the range word. If
    // "products" is missing, every slot ends up free.
    products.assign(ranges.Words[kRangeProductCount], SimProduct{});
    const QJsonArray productList = json.value("products").toArray();
    // Entries beyond the product count are ignored.
    for (int i = 0; i < productList.size() && i < ProductCount(); ++i)
        products[i].FromJson(productList[i].toObject());
    activeSlot = json.value("activeSlot").toInt(activeSlot);
    // A slot at or past the product count, or a free slot, becomes -1, so Live() falls back to
    // scratch. For example, slot 20 with 16 products becomes -1.
    if (activeSlot >= ProductCount() || (activeSlot >= 0 && products[activeSlot].IsFree()))
        activeSlot = -1;
    // A missing "scratch" key reads as an empty object, which gives scratch the default
    // parameters.
    scratch.FromJson(json.value("scratch").toObject());
    imageSource = json.value("imageSource").toInt(imageSource);
    sensorStateCode = json.value("sensorStateCode").toInt(sensorStateCode);
    temperature = json.value("temperature").toDouble(temperature);
    // Each of these lists is replaced only when its key is present. Non-string entries become
    // empty strings.
    if (json.contains("compatibleSensorTypes")) {
        compatibleSensorTypes.clear();
        for (const QJsonValue& value : json.value("compatibleSensorTypes").toArray())
            compatibleSensorTypes.push_back(Latin1(value, ""));
    }
    if (json.contains("compatibleSDVersions")) {
        compatibleSDVersions.clear();
        for (const QJsonValue& value : json.value("compatibleSDVersions").toArray())
            compatibleSDVersions.push_back(Latin1(value, ""));
    }
    firmwareUpdates = json.value("firmwareUpdates").toInt(firmwareUpdates);
}

} // namespace sensorsim
