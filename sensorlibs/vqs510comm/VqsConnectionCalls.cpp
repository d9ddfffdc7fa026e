// Connection, edit mode and the live picture calls.

#include "vqs510comm.h"

#include "VqsLink.h"
#include "VqsResultCodes.h"
#include "VqsTuning.h"

using namespace vqs;
using sensorwire::AsInt;

int Connect(platform::WindowHandle window, const char* ip, int xmlRpcPort, char* version, char* type)
{
    if (!ip || !version || !type)
        return kInvalidArgument;
    auto lock = VqsLink::Instance().Lock();
    std::string versionText;
    std::string typeText;
    const int code = VqsLink::Instance().Open(window, sensorwire::TextOf(ip, 256), xmlRpcPort, versionText, typeText);
    if (VqsLink::Instance().IsConnected()) {
        sensorwire::CopyText(version, 256, versionText);
        sensorwire::CopyText(type, 256, typeText);
    }
    return code;
}

int Disconnect(int reserved)
{
    auto lock = VqsLink::Instance().Lock();
    VqsLink& link = VqsLink::Instance();
    if (!link.IsConnected()) {
        link.Close();
        return kNotConnected;
    }
    const int code = link.Call("Disconnect", Params(reserved)).code;
    // A sensor that answers and will not be left keeps its session, and the
    // connection stays for the caller to use or to leave again. Every other
    // end (done, lost, unanswered, unreadable) closes it.
    const bool refused = code != 0 && !IsSensorStateCode(code) && code != kNotConnected && code != kCallTimedOut
        && code != kMalformedReply && code != kAddressRefused;
    if (!refused)
        link.Close();
    return code;
}

int CloseAllConnections()
{
    // A call that waits on a sensor which no longer answers would hold the
    // lock until its limit.
    VqsLink::Instance().Interrupt();
    auto lock = VqsLink::Instance().Lock();
    VqsLink::Instance().Close();
    return 0;
}

int SetEditMode(int* mode)
{
    if (!mode)
        return kInvalidArgument;
    return CallAndRead("SetEditMode", Params(*mode), [&](const XmlRpcValue& value) { *mode = AsInt(value); });
}

int TriggerImage()
{
    return CallOnly("TriggerImage", Params());
}

int SetImageSource(int source)
{
    return CallOnly("SetImageSource", Params(source));
}

int StartLiveImageServer(int videoPort)
{
    auto lock = VqsLink::Instance().Lock();
    VqsLink& link = VqsLink::Instance();
    const int code = link.Call("StartLiveImageServer", Params(videoPort)).code;
    if (code <= -7000 || (code != 0 && !IsSensorStateCode(code)))
        return code;
    const int started = link.Stream().Start(link.Host(), videoPort, CallTimeoutMs());
    return started != 0 ? started : code;
}

int StopLiveImageServer()
{
    auto lock = VqsLink::Instance().Lock();
    VqsLink& link = VqsLink::Instance();
    link.Stream().Stop();
    return link.Call("StopLiveImageServer", Params()).code;
}

namespace {
int FetchPicture(PictureKind kind, float* picture, T_PictureHeader* header)
{
    auto lock = VqsLink::Instance().Lock();
    return VqsLink::Instance().Stream().Fetch(kind, picture, header);
}
} // namespace

int GetDistancePicture(float* picture, T_PictureHeader* header)
{
    return FetchPicture(PictureKind::Distance, picture, header);
}

int GetIntensityPicture(float* picture, T_PictureHeader* header)
{
    return FetchPicture(PictureKind::Intensity, picture, header);
}

int GetSegmentationPicture(float* picture, T_PictureHeader* header)
{
    return FetchPicture(PictureKind::Segmentation, picture, header);
}
