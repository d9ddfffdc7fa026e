// The cells of the sweep that follow another rule than the rest, each with
// its reason: silent ones, the one that keeps a half state, the methods no
// control reaches, and the cells known to fail today.

#include "SweepFixture.h"

namespace sweep {

const std::vector<CellNote>& SilentCells()
{
    static const std::vector<CellNote> cells = {
        // The disconnect goes on past its first two calls whatever they
        // answer, and its end is what the user sees.
        {"disconnect/Disconnect button/StopLiveImageServer/refused", "the disconnect goes on and ends the connection"},
        {"disconnect/Disconnect from the menu/StopLiveImageServer/refused",
         "the disconnect goes on and ends the connection"},
        {"disconnect/Disconnect button/SetEditMode/refused", "the edit mode of a sensor being left is not told"},
        {"disconnect/Disconnect from the menu/SetEditMode/refused", "the edit mode of a sensor being left is not told"},
        // A refused disconnect: nothing more happens.
        {"disconnect/Disconnect button/Disconnect/refused", "a failed disconnect does nothing more"},
        {"disconnect/Disconnect from the menu/Disconnect/refused", "a failed disconnect does nothing more"},
    };
    return cells;
}

const std::vector<CellCode>& OtherCodeCells()
{
    static const std::vector<CellCode> cells = {
        // A connect cut off at its first call never had a connection.
        {"connect/Connect button/Connect/dropped", -101, "the connect failed: the sensor does not answer"},
    };
    return cells;
}

const std::vector<CellNote>& HalfStateCells()
{
    static const std::vector<CellNote> cells = {
        // A sensor that answers and refuses the disconnect: the menu's way
        // shows "Not connected" and nothing more happens; the connection
        // stays open.
        {"disconnect/Disconnect from the menu/Disconnect/refused",
         "a refused disconnect from the menu changes only the status text"},
    };
    return cells;
}

const std::vector<NotReached>& NotReachedMethods()
{
    static const std::vector<NotReached> methods = {
        {"sensor page", "SetLaser", "the laser pair and its label are invisible and nothing makes them visible"},
        {"outputs task", "SetDelayTime", "the delays tab is hidden whenever the outputs task shows its tabs"},
        // Reached, but no row of the sweep drives them yet.
        {"image definition task", "SetImageSource", "not swept yet: the debug panel's test picture button"},
        {"outputs task", "SetIOConfigControlMode", "not swept yet: its lists stay disabled for the sweep's products"},
    };
    return methods;
}

// Cells that fail today and are being mended; each is printed OPEN and
// fails nothing. When one passes it is printed OPEN-NOW-PASSES: take it off.
const std::vector<CellNote>& KnownOpenCells()
{
    static const std::vector<CellNote> cells = [] {
        std::vector<CellNote> open;
        auto add = [&open](const std::string& row, const std::string& action, const std::vector<std::string>& methods,
                           const std::vector<std::string>& faults, const std::string& reason) {
            for (const std::string& method : methods)
                for (const std::string& fault : faults)
                    open.push_back({row + "/" + action + "/" + method + "/" + fault, reason});
        };
        // A time-out returns the window to the not-connected view and leaves
        // the library's connection open: the sensor still holds the session.
        const std::string timeOutLeavesOpen = "a time-out leaves the library's connection open under the not-connected view";
        add("live pictures", "Test trigger", {"TriggerImage"}, {"hung"}, timeOutLeavesOpen);
        for (const char* action : {"Activate", "New", "Rename", "Duplicate", "Delete", "Save to file", "Load from file"})
            add("product page", action, {"SetProduct", "RenamePrduct", "CopyProduct", "DeleteProduct",
                                         "DownloadProduct", "UploadProduct"},
                {"hung"}, timeOutLeavesOpen);
        add("product page", "Edit", {"SetEditMode", "SetProduct"}, {"hung"}, timeOutLeavesOpen);
        add("sensor page", "Assign name and location", {"SetSensorName", "SetSensorLocation", "SetNetworkParams"},
            {"hung"}, timeOutLeavesOpen);
        add("sensor page", "Network tab", {"GetNetworkParams"}, {"hung"}, timeOutLeavesOpen);
        add("sensor page", "Network write", {"SetNetworkParams"}, {"hung"}, timeOutLeavesOpen);
        add("sensor page", "Product switching", {"SetExternalProductSwitching"}, {"hung"}, timeOutLeavesOpen);
        add("sensor page", "Trigger debounce", {"SetTriggerDebounce"}, {"hung"}, timeOutLeavesOpen);
        add("program task", "Edit, the program task", {"GetProgram", "GetUnit", "GetRegionsOfInterest"}, {"hung"},
            timeOutLeavesOpen);
        add("image definition task", "Image definition task button",
            {"GetRegionsOfInterest", "GetReferencePlane", "GetReferenceObject", "GetSegmentOffset"}, {"hung"},
            timeOutLeavesOpen);
        add("image definition task", "Set distance", {"SetReferenceObject"}, {"hung"}, timeOutLeavesOpen);
        add("image definition task", "Teach distance", {"TeachReferenceObject"}, {"hung"}, timeOutLeavesOpen);
        add("image definition task", "Duplicate region", {"SetRegionsOfInterest"}, {"hung"}, timeOutLeavesOpen);
        add("image definition task", "Set background", {"SetReferencePlane"}, {"hung"}, timeOutLeavesOpen);
        add("image definition task", "Teach background", {"TeachReferencePlane"}, {"hung"}, timeOutLeavesOpen);
        add("image definition task", "Set object height", {"SetSegmentOffset"}, {"hung"}, timeOutLeavesOpen);
        add("image definition task", "Set object height", {"SetSegmentOffset"}, {"dropped"},
            "after the lost connection the next image definition task opens with the segmented view chosen");
        add("front end task", "Front end task button", {"GetFrontendData", "GetAvailableFilters", "GetAverageDetermination"},
            {"hung"}, timeOutLeavesOpen);
        add("front end task", "Bordered or open", {"SetFrontendData"}, {"hung"}, timeOutLeavesOpen);
        add("front end task", "Factory setting", {"ResetFrontend"}, {"hung"}, timeOutLeavesOpen);
        add("front end task", "Trigger mode", {"SetTrigger"}, {"hung"}, timeOutLeavesOpen);
        add("front end task", "Median filter", {"SetMedianFilterStatus"}, {"hung"}, timeOutLeavesOpen);
        add("front end task", "Mean filter", {"SetMeanFilterStatus"}, {"hung"}, timeOutLeavesOpen);
        add("front end task", "Auto setting", {"CalculateExposureTime"}, {"hung"}, timeOutLeavesOpen);

        // A time-out in the outputs task: "Not connected" beside the whole
        // task, which still writes, and no way to part from the sensor.
        add("outputs task", "Outputs task button",
            {"GetConfigureOutput", "GetIOConfigControlMode", "GetDigitalSwitchPointsOut1", "GetDigitalSwitchPointsOut2",
             "GetAnalogSwitchPoints"},
            {"hung"}, "a time-out in the outputs task leaves the task shown and writing beside \"Not connected\"");
        add("outputs task", "Output 1 function", {"SetConfigureOutput"}, {"hung"},
            "a time-out in the outputs task leaves the task shown and writing beside \"Not connected\"");
        add("outputs task", "Output 1 switch points", {"SetDigitalSwitchPoint1Out1", "SetDigitalSwitchPoint2Out1"},
            {"hung"}, "a time-out in the outputs task leaves the task shown and writing beside \"Not connected\"");
        add("outputs task", "Output 2 switch points", {"SetDigitalSwitchPoint1Out2", "SetDigitalSwitchPoint2Out2"},
            {"hung"}, "a time-out in the outputs task leaves the task shown and writing beside \"Not connected\"");
        add("outputs task", "Analog switch points", {"SetAnalogSwitchPoints"}, {"hung"},
            "a time-out in the outputs task leaves the task shown and writing beside \"Not connected\"");

        // The monitor read after the connect, each call timed out: the read
        // goes on to start live pictures (a second box), as above.
        add("connect", "Connect button",
            {"SetEditMode", "GetFrontendData", "GetAverageDetermination", "GetRegionsOfInterest", "GetConfigureOutput",
             "GetDigitalSwitchPointsOut1", "GetDigitalSwitchPointsOut2", "GetAnalogSwitchPoints"},
            {"hung"}, "a timed-out monitor read goes on to the live start and leaves the connection open");
        // Next from the program task after a lost or timed-out write: the
        // row goes on to start live pictures and the window stays half connected.
        add("program task", "Next with another program and unit", {"SetProgram", "SetUnit"}, {"hung", "dropped"},
            "the task's Next goes on after the end of the connection was told");
        add("front end task", "Averaging, Next", {"SetAverageDetermination"}, {"hung", "dropped"},
            "the task's Next goes on after the end of the connection was told");

        // Direct calls that lose the connection tell -102 instead of the end.
        const std::string dropToldAsNotConnected = "a drop at a direct call is told with -102, not as the lost connection";
        add("live pictures", "Test trigger", {"TriggerImage"}, {"dropped"}, dropToldAsNotConnected);
        add("image definition task", "Duplicate region", {"SetRegionsOfInterest"}, {"dropped"}, dropToldAsNotConnected);
        add("outputs task", "Output 1 function", {"SetConfigureOutput"}, {"dropped"}, dropToldAsNotConnected);

        // The live stop and start.
        add("live pictures", "Parameter button", {"StopLiveImageServer"}, {"refused", "hung", "dropped"},
            "a failed live stop is told as [-1] without the library's code");
        add("live pictures", "Monitor button", {"StartLiveImageServer"}, {"refused", "hung", "dropped"},
            "a failed live start is told without its code and leaves a window that never reaches the not-connected view");

        // Results told to nobody.
        add("connect", "Connect button", {"SetEditMode"}, {"refused"},
            "the monitor read drops the result of its SetEditMode");
        add("product page", "Parameter button", {"GetProductList", "SetEditMode"}, {"refused", "hung"},
            "the overview's product list read and its SetEditMode tell no failure");
        add("product page", "Edit", {"SetEditMode"}, {"refused"}, "the activation for editing drops SetEditMode's result");
        add("front end task", "Factory setting", {"ResetFrontend"}, {"refused"},
            "a refused reset is told to nobody (its result does not stop the command)");

        // The disconnect.
        add("disconnect", "Disconnect button", {"Disconnect"}, {"refused"},
            "the library closes its connection after a refused Disconnect while the window stays connected;"
            " every later Disconnect gets -102");
        add("disconnect", "Disconnect from the menu", {"Disconnect"}, {"refused"},
            "the library's connection is closed under the half state, so no later Disconnect ends it");
        for (const char* way : {"Disconnect button", "Disconnect from the menu"})
            add("disconnect", way, {"StopLiveImageServer", "SetEditMode", "Disconnect"}, {"hung"},
                "a disconnect from a silent sensor stays connected with the library's connection closed");

        // The page shown after a failed read in the outputs task keeps the
        // switch points of the product shown before, unread ones included.
        add("outputs task", "Outputs task button",
            {"GetConfigureOutput", "GetIOConfigControlMode", "GetDigitalSwitchPointsOut1"}, {"refused"},
            "a failed outputs read leaves the page showing the previous product's switch points");
        // Failing before the page checks came.
        add("front end task", "Front end task button",
            {"GetFrontendData", "GetAvailableFilters", "GetAverageDetermination"}, {"refused"},
            "after a failed front-end read the hidden page stays locked and empty across the disconnect's reset");
        add("product page", "Parameter button", {"GetProductList", "SetEditMode"}, {"dropped"},
            "a drop at the overview's read is told with -102, not as the lost connection");
        return open;
    }();
    return cells;
}

} // namespace sweep
