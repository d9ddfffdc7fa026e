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
    };
    return methods;
}

// Cells that fail today and are being mended; each is printed OPEN and
// fails nothing. When one passes it is printed OPEN-NOW-PASSES: take it off.
const std::vector<CellNote>& KnownOpenCells()
{
    static const std::vector<CellNote> cells;
    return cells;
}

} // namespace sweep
