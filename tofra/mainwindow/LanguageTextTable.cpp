/*
 * Holds the table of plain language texts for the forms' controls and writes it into live forms.
 * Each row names a form by object name, a control inside it, a text identifier, an optional suffix
 * and whether the caption or the hint receives the text. ApplyLanguageTextRows walks the given
 * forms and picks the rows whose form name equals the form's object name. It finds each control
 * through FindFormControl and hands it the text built by RowText via SetControlText. The table is
 * built at static initialisation and only read afterwards, so every call sees the same rows in the
 * same order.
 */
#include "LanguageTextTable.h"

#include "cRessource.h"

#include <QObject>

namespace {

// Short name for the hint target, so the hint rows below fit on one line; rows that leave out the
// fifth field write the caption, the struct's default.
constexpr TextTarget kHint = TextTarget::Hint;

// Rows are aggregate-initialised in field order, so a row that needs the hint target must also
// spell out its suffix, here the empty one. Form and control names are compared exactly, case
// included, with the object names at run time. One text identifier may feed several controls: 4210
// serves all seven Set buttons of the image definition page. One control may also appear twice
// with different targets: ctrlBtnHighDynamic takes 1810 as its caption and 3638 as its hint.
const std::vector<T_TextRow> kRows = {
    // Main window: menus
    {"VizMain", "mMainFile", 1000},
    {"VizMain", "mSensorUpdate", 1063},
    {"VizMain", "mMainEnd", 1019},
    {"VizMain", "mMainConnection", 1020},
    {"VizMain", "mMainIPAddress", 1021, " ..."},
    {"VizMain", "mMainSettings", 1040},
    {"VizMain", "mMainLanguage", 1041},
    {"VizMain", "mMainHelp", 1060},
    // Main window: hints of the tool buttons
    {"VizMain", "ctrlBtnConnect", 2500, "", kHint},
    {"VizMain", "ctrlBtnDisconnect", 2501, "", kHint},
    {"VizMain", "ctrlBtnNewParam", 2502, "", kHint},
    {"VizMain", "ctrlBtnDelParam", 2503, "", kHint},
    {"VizMain", "ctrlBtnStoreToDevice", 2504, "", kHint},
    {"VizMain", "ctrlBtnLoadFromDevice", 2505, "", kHint},
    {"VizMain", "ctrlBtnSmooth", 2513, "", kHint},
    {"VizMain", "ctrlBtnMeshes", 2512, "", kHint},
    {"VizMain", "ctrlBtnLines", 2511, "", kHint},
    {"VizMain", "ctrlBtnPeaks", 2510, "", kHint},
    {"VizMain", "ctrlBtnStdView", 2514, "", kHint},
    {"VizMain", "ctrlBtnFullView", 2515, "", kHint},
    {"VizMain", "ctrlBtnGrid", 2509, "", kHint},
    {"VizMain", "ctrlBtnSaveImage", 2507, "", kHint},
    {"VizMain", "ctrlBtnSaveData", 2508, "", kHint},
    {"VizMain", "ctrlBtnAddROI", 2516, "", kHint},
    {"VizMain", "ctrlBtnDuplROI", 2517, "", kHint},
    {"VizMain", "ctrlBtnDelROI", 2518, "", kHint},
    // Main window: navigation, visualization, main modes and tasks
    {"VizMain", "ctrlBtnNavBack", 1100},
    {"VizMain", "ctrlBtnNavEsc", 1101},
    {"VizMain", "ctrlBtnNavNext", 1102},
    {"VizMain", "ctrlLabVisualization", 1205},
    {"VizMain", "ctrlBtnVisIntensity", 1206},
    {"VizMain", "ctrlBtnVisDistance", 1207},
    {"VizMain", "ctrlBtnVisPerspective", 1208},
    {"VizMain", "ctrlBtnVisSegmented", 1209},
    {"VizMain", "ctrlBtnVisOutputs", 1210},
    {"VizMain", "ctrlLblMonitor", 1300},
    {"VizMain", "ctrlLblParameter", 1301},
    {"VizMain", "ctrlBtnTaskProgram", 1401},
    {"VizMain", "ctrlBtnTaskFrontendConf", 1402},
    {"VizMain", "ctrlBtnTaskImgDefinition", 1403},
    {"VizMain", "ctrlBtnTaskIOConfig", 1405},
    // Main window: results panel and messages
    {"VizMain", "ctrlLblResProgHeader", 2306},
    {"VizMain", "ctrlLblResProcValHeader", 2307},
    {"VizMain", "ctrlLblResOutHeader", 3704},
    {"VizMain", "ctrlLblMinProcValue", 2321, " :"},
    {"VizMain", "ctrlLblMaxProcValue", 2322, " :"},
    {"VizMain", "ctrlLblOut1", 3702, " :"},
    {"VizMain", "ctrlLblOut2", 3703, " :"},
    {"VizMain", "ctrlLblMessage", 3603},

    // 2D view (its legend follows the visualization mode; in inch units the
    // unit labels name inches again after these rows)
    {"cf2DView", "ctrlLblDistanceNorming", 1503},
    {"cf2DView", "ctrlLblIntensityNorming", 1503},
    {"cf2DView", "ctrlLabObject", 1508},
    {"cf2DView", "ctrlLabPlane", 1509},
    {"cf2DView", "ctrlLbl1_mm", 1510},
    {"cf2DView", "ctrlLbl2_mm", 1510},
    {"cf2DView", "ctrlBtnAutoNorming", 1504},
    {"cf2DView", "ctrlBtnManualNorming", 1505},
    {"cf2DView", "ctrlBtnLinNorming", 1506},
    {"cf2DView", "ctrlBtnLogNorming", 1507},
    {"cf2DView", "ctrlBtnRecalibrate", 1607},
    {"cf2DView", "mNewROI", 2516},
    {"cf2DView", "mDuplROI", 2517},
    {"cf2DView", "mDelROI", 2518},

    // 3D view (the options caption and the overlay message are kept by the view)
    {"cf3DView", "ctrlLblNormingMode", 1503},
    {"cf3DView", "ctrlBtnAutoNorming", 1504},
    {"cf3DView", "ctrlBtnManualNorming", 1505},
    {"cf3DView", "ctrlLabObject", 1508},
    {"cf3DView", "ctrlLabPlane", 1509},
    {"cf3DView", "ctrlBtnDefaults", 1606},
    {"cf3DView", "ctrlBtnRecalibrate", 1607},
    {"cf3DView", "ctrlLabInvalidPixel", 1613},
    {"cf3DView", "ctrlLabPerspective", 1620},

    // Program and unit page (the choices are filled by the page)
    {"cfProg", "ctrlTabProgram", 1715},
    {"cfProg", "ctrlTabUnits", 1716},
    {"cfProg", "ctrlLabProgram", 1715, " :"},
    {"cfProg", "ctrlLabUnits", 1716, " :"},

    // Front-end page (the trigger modes are filled by the page)
    {"cfFrontendConf", "ctrlTabParameters", 1801},
    {"cfFrontendConf", "ctrlTabTrigger", 1802},
    {"cfFrontendConf", "ctrlTabFilters", 1800},
    {"cfFrontendConf", "ctrlBtnFactorySetting", 1850},
    {"cfFrontendConf", "ctrlLabExpTime", 1806, " :"},
    {"cfFrontendConf", "ctrlBtnAutoSetting", 1807},
    {"cfFrontendConf", "ctrlLabDynamic", 1808},
    {"cfFrontendConf", "ctrlBtnNormalDynamic", 1809},
    {"cfFrontendConf", "ctrlBtnHighDynamic", 1810},
    {"cfFrontendConf", "ctrlBtnHighDynamic", 3638, "", kHint},
    {"cfFrontendConf", "ctrlLabBackground", 1811},
    {"cfFrontendConf", "ctrlBtnBordered", 1812},
    {"cfFrontendConf", "ctrlBtnOpen", 1813},
    {"cfFrontendConf", "ctrlBtnOpen", 3638, "", kHint},
    {"cfFrontendConf", "ctrlBtnFilter_Median", 1821},
    {"cfFrontendConf", "ctrlBtnFilter_Mean", 1820},
    {"cfFrontendConf", "ctrlLabAverageDeterm", 1822},
    {"cfFrontendConf", "ctrlLblAverageDeterm", 1823},
    {"cfFrontendConf", "ctrlBtnSet", 2010},
    {"cfFrontendConf", "ctrlLabIdleTime", 1830},
    {"cfFrontendConf", "ctrlLabTriggerMode", 1815, " :"},
    {"cfFrontendConf", "ctrlBtnTestTrigger", 1825},

    // Image definition page (the not-set text is kept by the page)
    {"cfImgDefinition", "ctrlTabParam_Vol", 3801},
    {"cfImgDefinition", "ctrlTabParam_Dist", 3801},
    {"cfImgDefinition", "ctrlTabParam_Level", 3801},
    {"cfImgDefinition", "ctrlTabImageZone", 3800},
    {"cfImgDefinition", "ctrlLabBackground", 3810, " :"},
    {"cfImgDefinition", "ctrlLabReference", 3811, " :"},
    {"cfImgDefinition", "ctrlLabObjectHeight", 3812, " :"},
    {"cfImgDefinition", "ctrlLabObjectHeight2", 3812, " :"},
    {"cfImgDefinition", "ctrlLabEmpty", 3815, " :"},
    {"cfImgDefinition", "ctrlLabFull", 3816, " :"},
    {"cfImgDefinition", "ctrlLabRefDistance", 3820, " :"},
    {"cfImgDefinition", "ctrlBtnSetBackground", 4210},
    {"cfImgDefinition", "ctrlBtnSetReference", 4210},
    {"cfImgDefinition", "ctrlBtnSetObjectHeight", 4210},
    {"cfImgDefinition", "ctrlBtnSetObjectHeight2", 4210},
    {"cfImgDefinition", "ctrlBtnSetEmpty", 4210},
    {"cfImgDefinition", "ctrlBtnSetFull", 4210},
    {"cfImgDefinition", "ctrlBtnSetRefDistance", 4210},
    {"cfImgDefinition", "ctrlBtnTestTrigger", 1825},
    {"cfImgDefinition", "ctrlBtnTeachBackground", 4211},
    {"cfImgDefinition", "ctrlBtnTeachReference", 4211},
    {"cfImgDefinition", "ctrlBtnTeachEmpty", 4211},
    {"cfImgDefinition", "ctrlBtnTeachFull", 4211},
    {"cfImgDefinition", "ctrlBtnTeachRefDistance", 4211},
    {"cfImgDefinition", "ctrlBtnAddROI", 3807},
    {"cfImgDefinition", "ctrlBtnDuplROI", 3808},
    {"cfImgDefinition", "ctrlBtnDelROI", 3809},

    // Outputs page
    {"cfIOConfig", "ctrlTabOut1", 2000},
    {"cfIOConfig", "ctrlTabOut1A", 2000},
    {"cfIOConfig", "ctrlTabOut2", 2001},
    {"cfIOConfig", "ctrlTabDelays", 2004},
    {"cfIOConfig", "ctrlLabOut1Switch1", 2006, " :"},
    {"cfIOConfig", "ctrlLabOut2Switch1", 2006, " :"},
    {"cfIOConfig", "ctrlLabOut1Switch2", 2007, " :"},
    {"cfIOConfig", "ctrlLabOut2Switch2", 2007, " :"},
    {"cfIOConfig", "ctrlBtnOut1_pct", 2008},
    {"cfIOConfig", "ctrlBtnOut2_pct", 2008},
    {"cfIOConfig", "ctrlBtnAnalogSwitch_pct", 2008},
    {"cfIOConfig", "ctrlBtnOut1_abs", 2009},
    {"cfIOConfig", "ctrlBtnOut2_abs", 2009},
    {"cfIOConfig", "ctrlBtnAnalogSwitch_abs", 2009},
    {"cfIOConfig", "ctrlBtnOut1_Set", 2010},
    {"cfIOConfig", "ctrlBtnOut2_Set", 2010},
    {"cfIOConfig", "ctrlBtnAnalogSwitch_Set", 2010},
    {"cfIOConfig", "ctrlBtnSwitchDelay_Set", 2010},
    {"cfIOConfig", "ctrlLabOut1_Switch", 2110, " :"},
    {"cfIOConfig", "ctrlLabOut1_BackSwitch", 2111, " :"},
    {"cfIOConfig", "ctrlLabMultiROI_1", 2117, " :"},
    {"cfIOConfig", "ctrlLabMultiROI_1A", 2117, " :"},
    {"cfIOConfig", "ctrlLabMultiROI_2", 2117, " :"},
    {"cfIOConfig", "ctrlLabDelay", 2112},
    {"cfIOConfig", "ctrlLabBackDelay", 2113, " :"},
    {"cfIOConfig", "ctrlBtnTestTrigger", 1825},

    // I/O monitor
    {"cfIOMonitor", "ctrlPanOut1", 3700},
    {"cfIOMonitor", "ctrlPanOut2", 3701},
    {"cfIOMonitor", "ctrlLabOn1", 3708},
    {"cfIOMonitor", "ctrlLabOn2", 3708},
    {"cfIOMonitor", "ctrlLabOff1", 3707},
    {"cfIOMonitor", "ctrlLabOff2", 3707},
    {"cfIOMonitor", "ctrlMemoInvalid1", 3943},
    {"cfIOMonitor", "ctrlMemoInvalid2", 3943},

    // Product page (the two transfer buttons wrap their captions themselves)
    {"cfAdminConfig", "ctrlBtnNew", 2601},
    {"cfAdminConfig", "mNew", 2601},
    {"cfAdminConfig", "ctrlBtnEdit", 2602},
    {"cfAdminConfig", "mEdit", 2602},
    {"cfAdminConfig", "ctrlBtnActivate", 2600},
    {"cfAdminConfig", "mActivate", 2600},
    {"cfAdminConfig", "ctrlBtnRename", 2603},
    {"cfAdminConfig", "mRename", 2603},
    {"cfAdminConfig", "ctrlBtnDuplicate", 2607},
    {"cfAdminConfig", "mDuplicate", 2607},
    {"cfAdminConfig", "ctrlBtnDelete", 2606},
    {"cfAdminConfig", "mDelete", 2606},
    {"cfAdminConfig", "ctrlBtnHelp", 2608},
    {"cfAdminConfig", "mUpload", 2604},
    {"cfAdminConfig", "mDownload", 2605},

    // Sensor page
    {"cfSensorConfig", "ctrlTabCommon", 2701},
    {"cfSensorConfig", "ctrlTabGlobalSettings", 2702},
    {"cfSensorConfig", "ctrlTabNetwork", 2703},
    {"cfSensorConfig", "ctrlBtnDebTriggerOff", 4214},
    {"cfSensorConfig", "ctrlBtnExtParamOff", 4214},
    {"cfSensorConfig", "ctrlBtnLaserModeOff", 4214},
    {"cfSensorConfig", "ctrlBtnDebTriggerOn", 4213},
    {"cfSensorConfig", "ctrlBtnExtParamOn", 4213},
    {"cfSensorConfig", "ctrlBtnLaserModeOn", 4213},
    {"cfSensorConfig", "ctrlLabExtParamSwitching", 2704, " : "},
    {"cfSensorConfig", "ctrlLabLaserMode", 2706, " : "},
    {"cfSensorConfig", "ctrlLabDebTrigger", 2705, " : "},
    {"cfSensorConfig", "ctrlLabXMLRPCPort", 2714, " : "},
    {"cfSensorConfig", "ctrlLabVideoPort", 2715, " : "},
    {"cfSensorConfig", "ctrlLabSensorIP", 2711, " : "},
    {"cfSensorConfig", "ctrlLabSensorSubnet", 2712, " : "},
    {"cfSensorConfig", "ctrlLabSensorGateway", 2713, " : "},
    {"cfSensorConfig", "ctrlLabMACAdress", 2716, " : "},
    {"cfSensorConfig", "ctrlLabSensorName", 2707, " : "},
    {"cfSensorConfig", "ctrlLabSensorLoc", 2708, " : "},
    {"cfSensorConfig", "ctrlLabSWStatus", 2709, " : "},
    {"cfSensorConfig", "ctrlBtnDHCP", 2710},
    {"cfSensorConfig", "ctrlBtnAssignNetworks", 4215},
    {"cfSensorConfig", "ctrlBtnAssign", 2717},
    {"cfSensorConfig", "ctrlBtnAddToBookmark", 3010},

    // Bookmark page
    {"cfBookmark", "ctrlLabIP", 3013, " :"},
    {"cfBookmark", "ctrlLabPort", 3014, " :"},
    {"cfBookmark", "ctrlLabSensorName", 3015, " :"},
    {"cfBookmark", "ctrlBtnDelete", 3007},
    {"cfBookmark", "ctrlBtnConnect", 3012},
    {"cfBookmark", "ctrlBtnConnect2", 3012},
    {"cfBookmark", "ctrlBtnClose", 3006},
    {"cfBookmark", "ctrlBtnScan", 3011, " ..."},
    {"cfBookmark", "ctrlBtnHelp", 3008},

    // Network scan dialog (its caption and column titles are written by the dialog)
    {"VizNetScan", "ctrlPnlSearchList", 3106},
    {"VizNetScan", "ctrlPnlSensorList", 3105},
    {"VizNetScan", "ctrlBtnConnect", 3012},
    {"VizNetScan", "ctrlBtnAddToBookmark", 3100},
    {"VizNetScan", "ctrlBtnAllToBookmark", 3101},
    {"VizNetScan", "ctrlBtnOK", 3200},
    {"VizNetScan", "ctrlBtnHelp", 3104},
    {"VizNetScan", "ctrlBtnScan", 3114},
    {"VizNetScan", "ctrlBtnAdd", 3112},
    {"VizNetScan", "ctrlBtnDelete", 3113},
    {"VizNetScan", "ctrlLabNetAddress", 3116, " :"},
    {"VizNetScan", "ctrlLabNetmask", 3117, " :"},

    // About form
    {"VizAbout", "ctrlBtnOK", 3200},
    {"VizAbout", "ctrlBtnSysInfo", 3201},
    {"VizAbout", "ctrlLblSoftwareDesc", 3207},
    {"VizAbout", "ctrlLblLicenceInfo", 3204, " :"},
    {"VizAbout", "ctrlMemLegal", 3205},

    // Monitor page (the grids' row titles are written by the page)
    {"cfMonitorMode", "ctrlTabParameters", 2400},
    {"cfMonitorMode", "ctrlTabExtInfo", 2401},

    // Start hint
    {"VizStartHint", "ctrlBtnYes", 4218},
    {"VizStartHint", "ctrlBtnNo", 4219},
    {"VizStartHint", "ctrlChkDoNotShow", 4501},
    {"VizStartHint", "ctrlLabText", 4500},
};

} // namespace

// Gives read access to the whole table; the vector lives for the whole program, so the returned
// reference stays valid after the call.
const std::vector<T_TextRow>& LanguageTextRows()
{
    return kRows;
}

// Looks up the row's identifier in the language library and appends the row's suffix unchanged.
// For example, the row for ctrlLabExpTime yields text 1806 followed by " :", and ctrlBtnScan on
// the bookmark page yields text 3011 followed by " ...". The suffix is added after the lookup,
// whatever GetString returns.
QString RowText(const T_TextRow& row, const cRessource& language)
{
    return language.GetString(row.textId) + QLatin1String(row.suffix);
}

// Precondition: every entry of forms is a live object, as each is dereferenced for its object
// name. The work is forms times rows. A form with no matching rows costs one pass over the table
// and changes nothing, and rows for forms not in the list are neither written nor counted.
// Example: given only the forms named VizMain and cfProg, the cfProg pass writes its four rows; if
// ctrlLabUnits were not found, the result would be 1.
int ApplyLanguageTextRows(const QList<QObject*>& forms, const cRessource& language)
{
    int missing = 0;
    for (QObject* form : forms) {
        // Read once per form. Two forms with the same object name both receive the same rows, and
        // each counts its own failures.
        const QString formName = form->objectName();
        for (const T_TextRow& row : kRows) {
            // QLatin1String wraps the literal without copying it, so the name test allocates
            // nothing per row.
            if (formName != QLatin1String(row.form))
                continue;
            // FindFormControl receives the full forms list as well as the form being searched.
            QObject* control = FindFormControl(form, QLatin1String(row.control), forms);
            // A row counts as missing when no control was found or when SetControlText reports
            // false. Because || stops at a null control, RowText is only evaluated once a control
            // exists.
            if (!control || !SetControlText(control, row.target, RowText(row, language)))
                ++missing;
        }
    }
    // The count is per row and per matching form, so zero means every row of every given form
    // found its control and was written.
    return missing;
}
