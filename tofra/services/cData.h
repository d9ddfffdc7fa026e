#pragma once
// Everything the main program knows about the connected sensor: what was read
// from it, the pages' edits before they are written, and the live results of
// the last picture. Filled by the command thread and the picture thread,
// edited by the pages; no lock (the command thread writes only while the user
// interface is locked).

#include "VqsRecords.h"

#include <QString>

#include <bitset>
#include <cstdint>

// What the picture thread reads from the sensor for one picture header
// before the header is applied on the GUI thread: the calls of a product
// change seen in the monitor view. A read not made, or refused, changes
// nothing.
struct T_PictureHeaderReads {
    bool regionsAsked = false;
    bool regionsRead = false;
    T_SensorROI regions[kSensorROIArraySize] = {};
    bool nameAsked = false;
    bool nameRead = false;
    QString name;
};

// The sensor record.
class VQS {
public:
    // The T_FrontendData record as the front-end page edits it.
    std::int32_t BackgroundMode = 0;
    std::int32_t Dynamics = 0;
    std::int32_t FrontendWord2 = 0;
    std::int32_t ExposureTime1 = 0;
    std::int32_t ExposureTime2 = 0;
    std::int32_t FrontendWord5 = 0;
    std::int32_t IdleTime = 0;

    T_SwitchPoints Out1Points{};
    T_SwitchPoints Out2Points{};
    T_SwitchPoints AnalogPoints{};

    std::uint8_t MultiROILogic1 = 0;
    std::uint8_t MultiROILogic2 = 0;
    double SwitchDelay = 0.0;
    double BackSwitchDelay = 0.0;
    std::uint8_t Unit = 0;        // 0 millimetre, 1 inch, 2 the third unit
    std::uint8_t ProgramMode = 0; // 0 volume, 1 to 3 distance, 4 to 6 level
    std::int32_t AveragingCount = 0;
    float ReferencePlaneValue = 0.0f;
    std::uint8_t bReferencePlaneFlag = 0;
    float ReferenceObjectValue = 0.0f;
    std::uint8_t bAnalogOutput = 0;
    std::uint8_t Output1Mode = 0;
    std::uint8_t Output2Mode = 0;
    std::uint8_t TriggerMode = 0;  // 1 to 3 (3 free running with idle time)
    T_SensorIdentity Identity{};
    T_NetworkParams Network{};
    std::uint8_t bExtParamSwitching = 0;
    std::uint8_t bDebTrigger = 0;
    std::uint8_t bLaserMode = 0;
    T_Filters Filters{};
    // Words 0 to 7 and 14 to 19 of T_Ranges; words 8 to 13 stay 0.
    std::int32_t Ranges[kRangeWordCount] = {};
    T_ObjectHeight ObjectHeight{};
    T_SWVersion SWVersion{};
    float SensorTemperature = 0.0f;
    float ROIValues[kSensorROIArraySize] = {};
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    float FrameTime = 0.0f;

    // The counts the sensor reports, bounded to what the program can hold.
    int ProductCount() const;
    int MaxROICount() const;
};

class cData : public VQS {
public:
    static constexpr int kMaxProductCount = 1024;

    cData();

    std::uint8_t bNetworkDirty = 0;
    std::uint8_t bProductActive = 0;
    std::uint8_t bProductChanged = 0;
    std::uint8_t bResultValid = 0;
    // The last picture carries results, valid or not: its word 19 is not the
    // sensor's -1 for "none". Without them the results panel shows no number.
    std::uint8_t bResultPresent = 0;
    // The words of the last picture header that held no number: what they
    // set keeps its value, but is not shown as measured.
    std::bitset<kPictureHeaderWords> AbsentWords;
    std::uint8_t bROIEditing = 0;
    float ProcessValue = 0.0f;
    std::int32_t SensorStateCode = 0;
    QString FrameTimeCaption;
    std::uint8_t bOut1On = 0;
    std::uint8_t bOut2On = 0;
    // The name and location the sensor page assigns. Identity takes each
    // only once the sensor took it, so a refused one is never shown as the
    // sensor's.
    T_SensorIdentity IdentityToAssign{};

    // The header of a live picture into the model and the main window's
    // displays, on the GUI thread while the picture thread waits for it;
    // reads: what ReadForPictureHeader got for it. fetchResult: the picture
    // call's own result; only a new picture (0) brings the monitor's
    // parameters.
    int ApplyPictureHeader(T_PictureHeader header, int fetchResult, const T_PictureHeaderReads& reads = {});
    // The library calls that the header asks for, made on the picture thread
    // so that a slow sensor never holds up the window; the name or regions
    // that an earlier read could not get are asked again only when due.
    T_PictureHeaderReads ReadForPictureHeader(const T_PictureHeader& header, bool nameRetryDue,
                                              bool regionsRetryDue) const;
    // At a connect: what only picture headers fill starts anew, so that
    // nothing the last sensor's pictures told stays for the next one. Region
    // editing counts as allowed until the first header says otherwise.
    void ResetPictureValues();

    int LoadIdentity(T_SensorIdentity identity);
    int GetIdentity(T_SensorIdentity* out) const;
    int LoadNetworkBlock(T_NetworkParams network);
    int GetNetworkBlock(T_NetworkParams* out) const;
    int LoadFrontendRecord(T_FrontendData record);
    int GetFrontendRecord(T_FrontendData* out) const;

    int SetBackgroundMode(int value);
    int SetDynamics(int value);
    int SetExposureTime1(int value);
    int SetExposureTime2(int value);
    int SetIdleTime(int value);

    int LoadOut1Points(T_SwitchPoints points);
    int LoadOut2Points(T_SwitchPoints points);
    int LoadAnalogPoints(T_SwitchPoints points);

    int SetAveragingCount(int value);
    int SetProgramMode(std::uint8_t value);
    int SetUnit(std::uint8_t value);
    int SetTriggerMode(std::uint8_t value);
    int SetOutput1Mode(std::uint8_t mode);
    int SetOutput2Mode(std::uint8_t mode);
    int SetDelays(double switchDelay, double backSwitchDelay);
    int SetReferencePlaneValue(float value, std::uint8_t flag);
    int SetReferenceObjectValue(float value);

    int SetName(const QString& text);
    int SetLocation(const QString& text);
    // IdentityToAssign's name and location, cut as SetName and SetLocation cut them.
    int SetIdentityToAssign(const QString& name, const QString& location);
    int SetIPAddress(const QString& text);
    int SetSubnetMask(const QString& text);
    int SetGateway(const QString& text);
    int SetDHCP(std::uint8_t value);
    int SetXMLRPCPort(int port);
    int SetVideoPort(int port);

    int SetLaserMode(std::uint8_t value);
    int SetExtParamSwitching(std::uint8_t value);
    int SetDebTrigger(std::uint8_t value);
    int SetMedianFilter(std::uint8_t value);
    int SetMeanFilter(std::uint8_t value);
    int SetMultiROILogic1(std::uint8_t value);
    int SetMultiROILogic2(std::uint8_t value);
    // These two return the stored byte.
    int SetNetworkDirty(std::uint8_t value);
    int SetAnalogOutput(std::uint8_t value);

    int LoadFilters(T_Filters filters);
    int LoadRanges(T_Ranges ranges);
    int LoadSWVersion(const T_SWVersion& version);
    int SetObjectHeight(float height, int word1, int word2);

    QString GetName() const;
    QString GetLocation() const;
    QString GetIPAddress() const;
    QString GetSubnetMask() const;
    QString GetGateway() const;
    QString GetMACAddress() const;
    // One of the seven version texts, 1 to 7.
    QString GetSWVersionText(int number) const;
};

// Copies text into a fixed 8-bit field: Latin-1, at most maxChars characters
// (and never more than the field holds less its terminator), NUL-padded.
void CopyToField(char* field, int fieldSize, const QString& text, int maxChars);
// Reads a fixed 8-bit field up to its first NUL, never past its size.
QString FieldToString(const char* field, int fieldSize);
