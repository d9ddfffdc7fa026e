#pragma once
// The main window's states and modes by name. The numbers are the ones the
// log prints and the stored settings hold, so they stay written out here.
// Unscoped enumerations with a fixed type: the shared atomics hold them as
// plain integers, and the picture thread reads them that way.

#include <cstdint>

// Which view the main window shows (ViewState, SetUiMode, ShowFrames).
// There is no view 7.
enum ViewStateId : int {
    ViewNotConnected = 0,
    ViewMonitor = 1,
    ViewAddress = 2,           // address and bookmarks
    ViewParameterOverview = 3, // products and sensor settings
    ViewTaskProgram = 4,
    ViewTaskFrontend = 5,
    ViewTaskImgDefinition = 6,
    ViewTaskIOConfig = 8,      // switching and analog outputs
    ViewNetScan = 9,           // the network scan dialog is open
};

// What fills the upper work area (cUIControl::ShowWorkArea).
enum WorkAreaId : int {
    WorkArea2DView = 0,
    WorkArea3DView = 1,
    WorkAreaProductPage = 2,
    WorkAreaBackground = 3,
    WorkAreaBookmarks = 4,
    WorkAreaNone = 5,
    WorkAreaBackgroundWithVisualization = 6,
    WorkAreaIOMonitor = 7,
};

// What the live picture shows (cUIControl::VisualizationMode, read by the
// picture thread).
enum VisualizationModeId : std::uint8_t {
    VisSegmented = 0,
    VisIntensity = 1,
    VisDistance = 2,
    VisPerspective = 3,
    VisOutputsWithMonitor = 4,  // output logic, the view switched to the I/O monitor
    VisOutputsKeepView = 7,     // output logic without a change of view
};

// The Monitor and Parameter image buttons (cUIControl::SelectMainMode).
enum MainModeId : int {
    MainModeMonitor = 1,
    MainModeParameter = 3,
};

// How the 3D view draws the surface (the 3D tool buttons). VizMain keeps it
// as a byte, RenderMode3D, that holds these values.
enum class RenderMode3D : std::uint8_t {
    Filled = 0,  // smooth surface
    Mesh = 1,
    Lines = 2,
    Points = 3,  // peaks
};
