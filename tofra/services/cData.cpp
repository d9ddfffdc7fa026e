/*
 * Implements the conversions between QString and the model's fixed 8-bit fields, and the loaders,
 * setters and getters of the sensor-state model. Text goes into a field through CopyToField and
 * comes out through FieldToString, both in Latin-1, so a text written and read back keeps its
 * characters up to the field's cap. Most setters store their argument and return 0;
 * SetNetworkDirty and SetAnalogOutput return the stored byte, and SetOutput1Mode also derives the
 * analog-output flag. The counts the sensor reports are clamped before use as loop bounds.
 */
#include "cData.h"

#include <algorithm>
#include <cstring>

void CopyToField(char* field, int fieldSize, const QString& text, int maxChars)
{
    // Clearing the whole field first pads it with NULs; because at most fieldSize - 1 bytes are
    // copied, the last byte always stays a terminator.
    std::memset(field, 0, static_cast<std::size_t>(fieldSize));
    const QByteArray bytes = text.toLatin1();
    // Example: a 20-character text, maxChars 15 and a 16-byte field give count 15, leaving byte 15
    // as the NUL; an empty text copies nothing.
    const int count = std::min({static_cast<int>(bytes.size()), maxChars, fieldSize - 1});
    if (count > 0)
        std::memcpy(field, bytes.constData(), static_cast<std::size_t>(count));
}

QString FieldToString(const char* field, int fieldSize)
{
    // The search is bounded by the field size, so a field filled to its end without a NUL is read
    // whole and never past it: a full 16-byte field yields 16 characters.
    const void* end = std::memchr(field, 0, static_cast<std::size_t>(fieldSize));
    const int length = end ? static_cast<int>(static_cast<const char*>(end) - field) : fieldSize;
    return QString::fromLatin1(field, length);
}

int VQS::ProductCount() const
{
    // A negative report becomes 0 and anything above kMaxProductCount is cut to it, so slot loops
    // never run past the program's tables.
    return std::clamp(Ranges[kRangeProductCount], 0, cData::kMaxProductCount);
}

int VQS::MaxROICount() const
{
    // Bounded by the region array's size, so loops over ROIValues and region tables stay inside
    // them.
    return std::clamp(Ranges[kRangeMaxROICount], 0, kSensorROIArraySize);
}

cData::cData()
{
    FrameTimeCaption.clear();
    bNetworkDirty = 0;
}

int cData::LoadIdentity(T_SensorIdentity identity)
{
    Identity = identity;
    return 0;
}

int cData::GetIdentity(T_SensorIdentity* out) const
{
    *out = Identity;
    return 0;
}

int cData::LoadNetworkBlock(T_NetworkParams network)
{
    Network = network;
    return 0;
}

int cData::GetNetworkBlock(T_NetworkParams* out) const
{
    *out = Network;
    return 0;
}

// Word2 and Word5 go to FrontendWord2 and FrontendWord5; GetFrontendRecord copies the same seven
// fields back, so a record loaded and fetched unchanged comes out equal.
int cData::LoadFrontendRecord(T_FrontendData record)
{
    BackgroundMode = record.BackgroundMode;
    Dynamics = record.Dynamics;
    FrontendWord2 = record.Word2;
    ExposureTime1 = record.ExposureTime1;
    ExposureTime2 = record.ExposureTime2;
    FrontendWord5 = record.Word5;
    IdleTime = record.IdleTime;
    return 0;
}

int cData::GetFrontendRecord(T_FrontendData* out) const
{
    out->BackgroundMode = BackgroundMode;
    out->Dynamics = Dynamics;
    out->Word2 = FrontendWord2;
    out->ExposureTime1 = ExposureTime1;
    out->ExposureTime2 = ExposureTime2;
    out->Word5 = FrontendWord5;
    out->IdleTime = IdleTime;
    return 0;
}

int cData::SetBackgroundMode(int value) { BackgroundMode = value; return 0; }
int cData::SetDynamics(int value) { Dynamics = value; return 0; }
int cData::SetExposureTime1(int value) { ExposureTime1 = value; return 0; }
int cData::SetExposureTime2(int value) { ExposureTime2 = value; return 0; }
int cData::SetIdleTime(int value) { IdleTime = value; return 0; }

int cData::LoadOut1Points(T_SwitchPoints points) { Out1Points = points; return 0; }
int cData::LoadOut2Points(T_SwitchPoints points) { Out2Points = points; return 0; }
int cData::LoadAnalogPoints(T_SwitchPoints points) { AnalogPoints = points; return 0; }

int cData::SetAveragingCount(int value) { AveragingCount = value; return 0; }
int cData::SetProgramMode(std::uint8_t value) { ProgramMode = value; return 0; }
int cData::SetUnit(std::uint8_t value) { Unit = value; return 0; }
int cData::SetTriggerMode(std::uint8_t value) { TriggerMode = value; return 0; }

int cData::SetOutput1Mode(std::uint8_t mode)
{
    Output1Mode = mode;
    // Output 1 modes 4 to 7 mark the analog output and any other mode clears it: mode 5 gives 1,
    // mode 3 gives 0. SetOutput2Mode leaves the flag alone.
    bAnalogOutput = (mode >= 4 && mode <= 7) ? 1 : 0;
    return 0;
}

int cData::SetOutput2Mode(std::uint8_t mode) { Output2Mode = mode; return 0; }

int cData::SetDelays(double switchDelay, double backSwitchDelay)
{
    SwitchDelay = switchDelay;
    BackSwitchDelay = backSwitchDelay;
    return 0;
}

int cData::SetReferencePlaneValue(float value, std::uint8_t flag)
{
    ReferencePlaneValue = value;
    bReferencePlaneFlag = flag;
    return 0;
}

int cData::SetReferenceObjectValue(float value) { ReferenceObjectValue = value; return 0; }

int cData::SetName(const QString& text)
{
    // The 31- and 63-character caps match those of SetIdentityToAssign, so a name assigned and
    // later taken into Identity is cut the same way.
    CopyToField(Identity.Name, sizeof Identity.Name, text, 31);
    return 0;
}

int cData::SetLocation(const QString& text)
{
    CopyToField(Identity.Location, sizeof Identity.Location, text, 63);
    return 0;
}

int cData::SetIdentityToAssign(const QString& name, const QString& location)
{
    CopyToField(IdentityToAssign.Name, sizeof IdentityToAssign.Name, name, 31);
    CopyToField(IdentityToAssign.Location, sizeof IdentityToAssign.Location, location, 63);
    return 0;
}

int cData::SetIPAddress(const QString& text)
{
    // Fifteen characters hold the longest dotted IPv4 address; the same cap is used for the mask
    // and the gateway.
    CopyToField(Network.IPAddress, sizeof Network.IPAddress, text, 15);
    return 0;
}

int cData::SetSubnetMask(const QString& text)
{
    CopyToField(Network.SubnetMask, sizeof Network.SubnetMask, text, 15);
    return 0;
}

int cData::SetGateway(const QString& text)
{
    CopyToField(Network.Gateway, sizeof Network.Gateway, text, 15);
    return 0;
}

int cData::SetDHCP(std::uint8_t value) { Network.DHCP = value; return 0; }
int cData::SetXMLRPCPort(int port) { Network.XMLRPCPort = port; return 0; }
int cData::SetVideoPort(int port) { Network.VideoPort = port; return 0; }

int cData::SetLaserMode(std::uint8_t value) { bLaserMode = value; return 0; }
int cData::SetExtParamSwitching(std::uint8_t value) { bExtParamSwitching = value; return 0; }
int cData::SetDebTrigger(std::uint8_t value) { bDebTrigger = value; return 0; }
int cData::SetMedianFilter(std::uint8_t value) { Filters.Median = value; return 0; }
int cData::SetMeanFilter(std::uint8_t value) { Filters.Mean = value; return 0; }
int cData::SetMultiROILogic1(std::uint8_t value) { MultiROILogic1 = value; return 0; }
int cData::SetMultiROILogic2(std::uint8_t value) { MultiROILogic2 = value; return 0; }

int cData::SetNetworkDirty(std::uint8_t value)
{
    bNetworkDirty = value;
    // Returns the stored byte rather than 0, so a caller can use the call as a test of the new
    // state.
    return bNetworkDirty;
}

int cData::SetAnalogOutput(std::uint8_t value)
{
    bAnalogOutput = value;
    return bAnalogOutput;
}

int cData::LoadFilters(T_Filters filters) { Filters = filters; return 0; }

int cData::LoadRanges(T_Ranges ranges)
{
    // Words 8 to 13 are never written here, so they keep their initial 0 whatever the sensor
    // sends.
    for (int word = 0; word < kRangeWordCount; ++word)
        if (word <= 7 || word >= 14)
            Ranges[word] = ranges.Words[word];
    return 0;
}

int cData::LoadSWVersion(const T_SWVersion& version)
{
    SWVersion = version;
    return 0;
}

// The two extra words are stored as Zero1 and Zero2.
int cData::SetObjectHeight(float height, int word1, int word2)
{
    ObjectHeight.Height = height;
    ObjectHeight.Zero1 = word1;
    ObjectHeight.Zero2 = word2;
    return 0;
}

QString cData::GetName() const { return FieldToString(Identity.Name, sizeof Identity.Name); }
QString cData::GetLocation() const { return FieldToString(Identity.Location, sizeof Identity.Location); }
QString cData::GetIPAddress() const { return FieldToString(Network.IPAddress, sizeof Network.IPAddress); }
QString cData::GetSubnetMask() const { return FieldToString(Network.SubnetMask, sizeof Network.SubnetMask); }
QString cData::GetGateway() const { return FieldToString(Network.Gateway, sizeof Network.Gateway); }
QString cData::GetMACAddress() const { return FieldToString(Network.MACAddress, sizeof Network.MACAddress); }

QString cData::GetSWVersionText(int number) const
{
    // Numbers count from 1, so number 1 reads Texts[0]; a number outside 1 to kSWVersionTextCount
    // gives an empty string instead of reading outside the table.
    if (number < 1 || number > kSWVersionTextCount)
        return QString();
    return FieldToString(SWVersion.Texts[number - 1], kSWVersionTextSize);
}
