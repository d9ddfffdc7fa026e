#pragma once
// The main window. It owns every service object of the program for the whole
// run; both worker threads reach the shared state through it. Its
// constructor does the whole start: libraries, registry, language, work
// folders and log, graphics, the worker threads and the window's layout.

#include "T_AppRecords.h"
#include "T_Bookmark.h"
#include "HelpTopics.h"
#include "MainWindowModes.h"
#include "PictureLoopWatch.h"
#include "QtCatalogue.h"
#include "VizMainOptions.h"
#include "WakingFlag.h"
#include "WmUserEvent.h"
#include "cConfigManager.h"
#include "cData.h"
#include "cError.h"
#include "cHintView.h"
#include "cLogFile.h"
#include "cProgressStatus.h"
#include "cROI.h"
#include "cRegistry.h"
#include "cResultOutput.h"
#include "cSensorInterface.h"
#include "cTaskButtonSet.h"
#include "cUILanguage.h"
#include "cUIControl.h"

#include <QCursor>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QAbstractButton;
class QAction;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class QWindow;
class cAppMessageHook;
class cCommThread;
class cImageTransmission;
class cRessource;
class Viz2DView;
class Viz3DView;
class VizAbout;
class VizAdminConfig;
class VizBookmark;
class VizFrontendConf;
class VizImgDefinition;
class VizIOConfig;
class VizIOMonitor;
class VizMonitorMode;
class VizNetScan;
class VizProg;
class VizSensorConfig;
class VizService;
class VizSplash;
class VizStartHint;

// What the command thread learns of the connected sensor.
struct T_SensorState {
    QString ActiveProductName;
    QString SensorType;
    int ActiveProductNumber = -1;
    // The active product changed while the monitor was not shown: its name
    // is read with the monitor's next picture.
    bool bNameUnread = false;
    // The monitor could not read the regions of the product it shows.
    bool bRegionsUnread = false;
};

// The values the registry tunes at start.
struct T_TuningValues {
    float MaxValidDistance = 0.0f;
    float MinPlaneNormVal = 0.0f;
    float MaxPlaneNormVal = 0.0f;
    float MinObjNormVal = 0.0f;
    float MaxObjNormVal = 0.0f;
    int RecalibPercentage = 0;
    int ZoomRecalibPercentage = 0;
    int InvPerspPix = 0;
    int InvMinIntensPix = 0;
    int InvMaxIntensPix = 0;
    int InvMinDistPix = 0;
    int InvMaxDistPix = 0;
    int ExamPix = 0;
    int MonModeGridCol = 0;
    int AdmMnuIconSize = 0;
    int CommTimeout = 0;
    int VideoTimeout = 0;
};

// The pictures of the graphics library, by identifier.
struct T_LoadedGraphics {
    QHash<int, QPixmap> Bitmaps;
    QHash<int, QIcon> Icons;
    QHash<int, QCursor> Cursors;
    QIcon NotConnectedIcon;
    QIcon ConnectedIcon;
    QPixmap AboutBanner;
    QPixmap Splash;
    QCursor BusyCursor{Qt::WaitCursor};
};

class VizMain;
// The one main window, reached by the pages and both worker threads.
extern VizMain* cfMain;

class VizMain : public QMainWindow {
    Q_OBJECT
public:
    explicit VizMain(const VizMainOptions& options = VizMainOptions(), QWidget* parent = nullptr);
    ~VizMain() override;

    // --- Shared with the worker threads ---
    // Held by the command thread while it performs a command and by the
    // picture thread while it fetches and stores a picture: a command never
    // reads what a picture is being stored into. The GUI thread never takes
    // it, so a holder may wait for a hand-over.
    std::mutex WorkerStores;
    std::atomic<int> PendingCommand{0};
    std::atomic<bool> bCommandRunning{false};
    std::atomic<bool> bUiLocked{false};
    std::atomic<bool> bTimeoutsEnabled{true};
    std::atomic<bool> bPictureTransfer{false};
    std::atomic<bool> bPictureInFlight{false};
    // The picture thread waits for live mode to be switched on.
    platform::WakingFlag bLiveImageMode{false};
    std::atomic<bool> bImageServerIsRunning{false};
    // The sensor refused to stop its live picture server at the Parameter
    // button: live mode is off, the server runs, and the next click of the
    // button tries the stop again.
    bool bLiveStopRefused = false;
    std::atomic<bool> bMonitorRequested{false};
    std::atomic<bool> bProgramTask{false};
    std::atomic<bool> bConnectionLost{false};
    std::atomic<bool> bParameterModeRequested{false};
    std::atomic<bool> bUpdatePending{false};
    // The picture timeout's deadline, the picture case's request and what
    // else the picture thread reads of the window without waking it.
    PictureLoopWatch PictureLoop;
    std::atomic<bool> bScanRunning{false};
    std::atomic<bool> bMonitorButtonDown{false};
    std::atomic<bool> bParameterButtonDown{false};
    std::atomic<bool> bMonitorRunning{false};
    // A ViewStateId (MainWindowModes.h).
    std::atomic<int> ViewState{ViewNotConnected};
    std::atomic<int> ActiveProductIndex{-1};

    // --- Live pictures ---
    std::atomic<bool> bAutoNorming{true};
    // The manual distance range of both views, millimetres: object end, plane end.
    int NormMin = 0;
    int NormMax = 1;
    bool AutoNorming2D = true;
    bool AutoNorming3D = true;
    // The 2D view writes the values of the next picture it draws.
    bool SaveDataRequest = false;
    // A RenderMode3D of MainWindowModes.h.
    std::uint8_t RenderMode3D = static_cast<std::uint8_t>(::RenderMode3D::Filled);
    // The last temperature shown and its icon (0: none drawn yet).
    int LastSensorTemperature = 0;
    int SensorTemperatureIcon = 0;

    // --- Services, in the order they are built ---
    cRegistry Registry;
    cUILanguage Languages;
    cUIControl UIControl{this};
    cTaskButtonSet TaskButtons;
    cData Data;
    cConfigManager ConfigManager{Data, ActiveProductIndex};
    cProgressStatus ProgressStatus{this};
    cSensorInterface SensorInterface{this};
    cROI ROI{Data};
    cHintView HintView{this};
    cResultOutput ResultOutput{this};
    cError Error{this};
    std::unique_ptr<cLogFile> LogFile;
    // The resource libraries: default values, pictures, the current language.
    cRessource* DefaultRes = nullptr;
    cRessource* GraphicRes = nullptr;
    cRessource* LanguageRes = nullptr;
    // The language of LanguageRes, also when its library could not be read.
    int LanguageResId = 0;
    // Qt's own texts in the language of LanguageRes.
    QtCatalogue QtTexts;
    T_SensorState SensorState;

    // --- Records and values of the start ---
    T_ProgAppDefs AppDefs;
    T_Bookmark DefaultConnection;
    T_DefaultGrafics DefaultGrafics;
    T_TuningValues Tuning;
    T_LoadedGraphics Graphics;
    T_StartSwitches Switches;
    QString ProgramVersionText;
    QString BuildNumberText;
    QString WorkFolder;
    QString LibraryFolder;
    int TitleRowColour = 0;
    int MainLabelFontColour = 0;
    int PictureRows = 0;
    int PictureColumns = 0;
    // Menu position -> language identifier.
    std::array<int, 256> LanguageMenuIds{};

    // --- Page frames and forms ---
    VizAdminConfig* cfAdminConfig = nullptr;
    VizBookmark* cfBookmark = nullptr;
    VizMonitorMode* cfMonitorMode = nullptr;
    VizSensorConfig* cfSensorConfig = nullptr;
    VizFrontendConf* cfFrontendConf = nullptr;
    VizImgDefinition* cfImgDefinition = nullptr;
    VizIOConfig* cfIOConfig = nullptr;
    VizProg* cfProg = nullptr;
    Viz2DView* cf2DView = nullptr;
    Viz3DView* cf3DView = nullptr;
    VizIOMonitor* cfIOMonitor = nullptr;
    VizNetScan* NetScan = nullptr;
    VizAbout* About = nullptr;
    VizService* Service = nullptr;
    VizStartHint* StartHint = nullptr;

    // --- Controls ---
    QMenu* mMainFile = nullptr;
    QAction* mSensorUpdate = nullptr;
    QAction* mMainEnd = nullptr;
    QMenu* mMainConnection = nullptr;
    QAction* mConnect = nullptr;
    QAction* mMainIPAddress = nullptr;
    QMenu* mMainSettings = nullptr;
    QMenu* mMainLanguage = nullptr;
    QMenu* mMainHelp = nullptr;
    QAction* mSDHelp = nullptr;
    QAction* mMainAbout = nullptr;

    QToolButton* ctrlBtnConnect = nullptr;
    QToolButton* ctrlBtnDisconnect = nullptr;
    QToolButton* ctrlBtnHelp = nullptr;
    QToolButton* ctrlBtnNewParam = nullptr;
    QToolButton* ctrlBtnDelParam = nullptr;
    QToolButton* ctrlBtnStoreToDevice = nullptr;
    QToolButton* ctrlBtnLoadFromDevice = nullptr;
    QToolButton* ctrlBtnSaveImage = nullptr;
    QToolButton* ctrlBtnSaveData = nullptr;
    QToolButton* ctrlBtnStdView = nullptr;
    QToolButton* ctrlBtnFullView = nullptr;
    QToolButton* ctrlBtnGrid = nullptr;
    QToolButton* ctrlBtnPeaks = nullptr;
    QToolButton* ctrlBtnMeshes = nullptr;
    QToolButton* ctrlBtnLines = nullptr;
    QToolButton* ctrlBtnSmooth = nullptr;
    QToolButton* ctrlBtnAddROI = nullptr;
    QToolButton* ctrlBtnDuplROI = nullptr;
    QToolButton* ctrlBtnDelROI = nullptr;

    QFrame* ctrlPnlTitle = nullptr;
    QLabel* ctrlMainBtnBckGnd = nullptr;
    QLabel* ctrlImgBtnMain1 = nullptr;
    QLabel* ctrlImgBtnMain3 = nullptr;
    QLabel* ctrlLblMain1 = nullptr;
    QLabel* ctrlLblMain3 = nullptr;
    QLabel* ctrlLblMonitor = nullptr;
    QLabel* ctrlLblParameter = nullptr;
    QPushButton* ctrlBtnTaskProgram = nullptr;
    QPushButton* ctrlBtnTaskFrontendConf = nullptr;
    QPushButton* ctrlBtnTaskImgDefinition = nullptr;
    QPushButton* ctrlBtnTaskIOConfig = nullptr;
    QFrame* ctrlPanVisualization = nullptr;
    QLabel* ctrlLabVisualization = nullptr;
    QToolButton* ctrlBtnVisIntensity = nullptr;
    QToolButton* ctrlBtnVisDistance = nullptr;
    QToolButton* ctrlBtnVisPerspective = nullptr;
    QToolButton* ctrlBtnVisSegmented = nullptr;
    QToolButton* ctrlBtnVisOutputs = nullptr;
    QFrame* ctrlPanNavigation = nullptr;
    QPushButton* ctrlBtnNavBack = nullptr;
    QPushButton* ctrlBtnNavEsc = nullptr;
    QPushButton* ctrlBtnNavNext = nullptr;
    QPushButton* ctrlBtnInfo = nullptr;
    QFrame* ctrlPanResults = nullptr;
    QLabel* ctrlLblProgram = nullptr;
    QLabel* ctrlLblOutActResult = nullptr;
    QLabel* ctrlLblOutMinResult = nullptr;
    QLabel* ctrlLblOutMaxResult = nullptr;
    QFrame* ctrlPanTaskBtnArea = nullptr;
    QLabel* ctrlPctBackGround = nullptr;
    QFrame* ctrlPanZero = nullptr;
    QLabel* ctrlLblTriggerWaitMsg = nullptr;
    QLabel* ctrlLabMonMessage = nullptr;
    QFrame* ctrlPnlCritialError = nullptr;
    QLabel* ctrlLabSensorError = nullptr;
    QFrame* ctrlPanMessage = nullptr;
    QLabel* ctrlLblMessage = nullptr;
    QProgressBar* ctrlPrgUpdateProcess = nullptr;
    QProgressBar* ctrlPrgStatus = nullptr;
    QGroupBox* ctrlPanDebug = nullptr;
    QFrame* ctrlShpDebug = nullptr;
    QToolButton* ctrlBtnTestImage = nullptr;
    QToolButton* ctrlBtnLogOutputs = nullptr;
    QLabel* ctrlLblResProgHeader = nullptr;
    QLabel* ctrlLblResProcValHeader = nullptr;
    QLabel* ctrlLblResOutHeader = nullptr;
    QLabel* ctrlLblActProcValue = nullptr;
    QLabel* ctrlLblMinProcValue = nullptr;
    QLabel* ctrlLblMaxProcValue = nullptr;
    QLabel* ctrlLblOut1 = nullptr;
    QLabel* ctrlLblOut2 = nullptr;
    QLabel* ctrlLblOut1State = nullptr;
    QLabel* ctrlLblOut2State = nullptr;
    QFrame* ctrlShpOut1State = nullptr;
    QFrame* ctrlShpOut2State = nullptr;
    QFrame* ctrlPnlInfo = nullptr;
    QPlainTextEdit* ctrlMemoHint = nullptr;
    QLabel* ctrlImgTemperature = nullptr;
    QTimer* ctrlTmrHintView = nullptr;
    QWidget* ctrlStaMainBar = nullptr;

    QTimer* ctrlCommTimeOut = nullptr;
    QTimer* ctrlImgDataTimeout = nullptr;
    QTimer* ctrlTmrCriticalError = nullptr;

    // Status panel 0 to 7.
    QLabel* StatusPanel(int index) const { return m_statusPanels.at(static_cast<std::size_t>(index)); }
    // Intensity, distance, perspective, outputs, segmented.
    QAbstractButton* const* VisualizationButtons() const { return m_visualizationButtons.data(); }
    // Shows the page frame of a view in the lower area and hides the others.
    void ShowPageFrame(int view);

    cCommThread* CommThread() const { return m_commThread.get(); }
    // Starts the command thread at the given priority; 0 when it runs.
    int CreateCommThread(QThread::Priority priority);
    cImageTransmission* ImageThread() const { return m_imageThread.get(); }
    // Starts a picture thread at the given priority (a running one is stopped
    // and freed first); 0.
    int CreateImageThread(QThread::Priority priority);
    // Asks both worker threads to end, wakes a parked one and waits for them.
    void StopWorkerThreads();

    // Hands one command to the command thread.
    void ThreadCall(int code);
    // From ThreadCall to the handled completion: the interface is locked, a
    // command waits in the slot, or one runs.
    bool CommandUnderWay() const { return bUiLocked || bCommandRunning || PendingCommand != 0; }
    // The busy cursor on the screen; the dispatcher restores it.
    void SetBusyCursor();
    // Back to the default cursor.
    void RestoreCursor();
    void LockUserInterface();
    void UnlockUserInterface();
    // Returns the whole window to the not-connected state.
    void ResetToDisconnected();
    // The end of the connection is being told (its box may be open now):
    // what its commands still report for want of it is told no more.
    void NoteConnectionEndTold() { m_endToldConnection = m_connectionNumber; }
    bool ConnectionEndTold() const { return m_endToldConnection == m_connectionNumber; }
    // Counted up by every connect handed over. A box's handler takes it
    // before its box opens; what it would write after the box has closed
    // belongs to that connection and is dropped once a new one has started.
    std::uint64_t ConnectionNumber() const { return m_connectionNumber; }

    // --- Connecting and disconnecting ---
    // Checks the address and hands the connect over.
    void ConnectSensor();
    void ctrlBtnConnectClick();
    void ctrlBtnDisconnectClick();
    // Connects while not connected, disconnects (after asking) while connected.
    void mConnectClick();
    // The address view with the bookmarks.
    void mMainIPAddressClick();
    // What follows a successful disconnect.
    void EndConnection();

    // --- The task wizard and the two main-mode buttons ---
    void ctrlBtnNavNextClick();
    void ctrlBtnNavBackClick();
    void ctrlBtnNavEscClick();
    void ctrlBtnTaskProgramClick();
    void ctrlBtnTaskFrontendConfClick();
    void ctrlBtnTaskImgDefinitionClick();
    void ctrlBtnTaskIOConfigClick();
    // Opens the front-end (ViewTaskFrontend) or the I/O task (ViewTaskIOConfig).
    void OpenLiveTask(ViewStateId view);
    // Sends or asks about the pending changes of the task being left.
    bool ConfirmLeaveTask();
    void ctrlLblMain1Click();
    void ctrlLblMain1MouseEnter();
    void ctrlLblMain1MouseLeave();
    void ctrlLblMain3Click();
    void ctrlLblMain3MouseDown(Qt::MouseButton button);
    void ctrlLblMain3MouseEnter();
    void ctrlLblMain3MouseLeave();
    void ctrlStaMainBarDrawPanel();
    // The command watchdog fired.
    void ctrlCommTimeOutTimer();
    // The critical panel's hide timer fired.
    void ctrlTmrCriticalErrorTimer();
    // The first showing: the splash goes, the texts come.
    void FormShow();
    // Every text of the window, its pages and dialogs in the current language.
    void ApplyLanguageTexts();
    // One checkable item per available language; 0, or -11032 without any.
    int BuildLanguageMenu();
    // The identifier loaded; -1 when id is not available and no fallback is
    // allowed; -10003 when its library could not be read.
    int LoadLanguageLibrary(int id, bool allowFallback);
    // The handler of every item of the language menu.
    void LangMenuItemsClick(QAction* item);
    void SetHelpFileName();
    // The forms whose controls the language texts reach: this window, its
    // pages and its dialogs (those that are built).
    QList<QObject*> LanguageForms() const;
    int StartVideo();
    // refusal: the library's code when it refused the stop.
    int StoppVideo(int* refusal = nullptr);
    // The stop in two halves, for a caller that stops the server itself:
    // true when the server is to be stopped (live mode is off then), and the
    // stop's code taken.
    bool BeginLiveStop();
    int EndLiveStop(int stopped);
    void SetNormingButtons(bool automatic);
    void UpdateResultPanel();
    // The I/O monitor's position bars from the last picture's results.
    void ShowOutputPositions();
    void ShowProgramMode(int mode);
    void ShowTriggerWaitLabel(int triggerMode);
    // The temperature indicator of status panel 4 and the debug caption.
    void ShowSensorTemperature(float value);
    void OpenInfoPanel();
    void CloseInfoPanel();
    void ctrlBtnInfoClick();
    void HintViewTimer();
    void ctrlImgDataTimeoutTimer();
    // The image watchdog's tick: judges the deadline the picture thread keeps.
    void CheckImageWatchdog();
    // The limits of the stall watch as the window knows them now.
    PictureStallLimits StallLimitsNow() const;
    // Something the picture case sets right may have changed: the next fetch
    // that brings nothing new is handled as a picture message again.
    void RequestPictureCase();
    void ctrlBtnVisIntensityClick();
    void ctrlBtnVisDistanceClick();
    void ctrlBtnVisPerspectiveClick();
    void ctrlBtnVisSegmentedClick();
    void ctrlBtnVisOutputsClick();
    void ctrlBtnSmoothClick();
    void ctrlBtnMeshesClick();
    void ctrlBtnLinesClick();
    void ctrlBtnPeaksClick();
    void ctrlBtnStdViewClick();
    void ctrlBtnFullViewClick();
    void ctrlBtnSaveImageClick();
    void ctrlBtnSaveDataClick();
    void ctrlBtnTestImageClick();
    void ctrlBtnLogOutputsClick();
    // --- Help, keys, menus and the firmware update ---
    // Starts the help launcher for a topic; 0 when it started, -1 (after a
    // box) when it could not.
    int StartHelpLauncher(int topic);
    // The topic F1 asks for where the user is now.
    T_F1Topic CurrentF1Topic() const;
    // Connects the menus and tool buttons of this file's handlers and
    // installs the key hook.
    void FormCreate();
    // Every key-down of the application, once, as the window it is typed
    // into receives it; handled swallows the key.
    void AppMessageHook(const QKeyEvent& message, const QWindow* window, bool& handled);
    void mSDHelpClick();
    void ctrlBtnHelpClick();
    void mMainEndClick();
    void mMainAboutClick();
    // The product tool buttons click the product page's buttons.
    void ctrlBtnNewParamClick();
    void ctrlBtnDelParamClick();
    void ctrlBtnLoadFromDeviceClick();
    void ctrlBtnStoreToDeviceClick();
    // The region tool buttons click the image-definition page's buttons.
    void ctrlBtnAddROIClick();
    void ctrlBtnDuplROIClick();
    void ctrlBtnDelROIClick();
    void mSensorUpdateClick();
    void ctrlUpdateTimerTimer();
    // The result of the firmware update (10260).
    void UpdateFinished(int result);
    QTimer* ctrlUpdateTimer = nullptr;
    // The estimated progress of the running firmware update.
    int UpdateProgress = 0;
    int UpdateProgressMax = 0;
    // The folder of the program and of the programs and files beside it
    // (help launcher, reader, help table); the help launcher runs in it.
    QString ProgramFolder;

    bool FixedWaits = true;
    // The splash shown while the program starts (owned by the start).
    VizSplash* Splash = nullptr;
    // The terminate request of the application (the program's end).
    std::function<void()> TerminateApplication;

signals:
    // The first showing is complete (texts applied, splash gone).
    void FormShown();

protected:
    bool event(QEvent* event) override;
    // The hover and press of the two main-mode image buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Every WM_USER message of the worker threads and the libraries.
    virtual void WinHandler(const platform::WmUserEvent& message);

private:
    void BuildForm();
    void BuildMenus();
    void BuildToolBar(QWidget* area);
    void BuildLeftColumn(QWidget* area);
    void BuildWorkArea(QWidget* area);
    void BuildStatusBar();
    // The results panel's labels, the info panel and the live controls' handlers.
    void BuildLiveControls();
    void StopImageThread();
    // The watchdog runs while live mode is on.
    void StartImageWatchdog();
    void StopImageWatchdog();
    // Replaces a picture thread that has ended, and with alsoWithoutPicture
    // one that has not delivered a picture yet.
    void RenewImageThread(bool alsoWithoutPicture);
    // The log line of a worker thread's start, or its failure lines, box and end.
    int ReportThreadStart(const QThread& thread, const QString& name);
    void ConnectHandlers();
    // Sleeps the fixed waits of the workflow (left out in tests).
    void FixedWait(int milliseconds);
    // Leaving the tasks towards the overview: edit mode 1, no program task.
    // Edit mode 1 as the tasks are left; a refusal is told. False when its
    // report ended the connection.
    bool SetEditModeOne();
    void LeaveTasksToOverview();
    // The disconnect question; true on OK.
    bool ConfirmDisconnect();
    // The disconnect's calls, off the GUI thread: true when the sensor took
    // the disconnect. A refusal leaves the connection; a connection that
    // ended meanwhile leaves the window in the not-connected view.
    bool PartFromSensor();
    void StartUp(const VizMainOptions& options);
    void ReadAppDefs();
    void ApplySwitches(const QStringList& arguments);
    // Makes the library of a language the language object; false when it
    // could not be read (an object in use then stays).
    bool UseLanguageLibrary(int id);
    void CheckLanguageItem(int id);
    // The texts that the text table cannot write: composed, mode-dependent
    // and stored ones.
    void ApplyComposedTexts(const cRessource& language);
    void CreateRegistryDefaults();
    void RestoreLastConnection();
    void ReadTuningValues();
    void OpenGraphicsLibrary();
    void LoadGraphics();
    void PreloadGraphics();
    void PlaceWindow();
    void FinishStart();
    void ReportThreadFailure(const QString& what);
    void DispatchCase(int wParam, std::intptr_t lParam, bool& error, const platform::WmUserEvent& message);
    int PictureCase(std::intptr_t lParam, bool& error);
    // The 3D drawing of a new picture, framed by its waits; and of a picture
    // that brought nothing new, whose waits are spent only on a new frame.
    int DrawPicture3D();
    int DrawHeldPicture3D();
    void EnableTaskArea();
    bool IsBookmarkNameSet() const;
    // Delete, Insert and the arrows with Shift in the image definition.
    void EditRegionByKeys(const cAppMessageHook& keys);
    bool AskUpdateQuestion(int textId);
    void ShowUpdateFailure(int code, const QString& description, int adviceTextId);

    std::unique_ptr<cCommThread> m_commThread;
    std::unique_ptr<cImageTransmission> m_imageThread;
    // The image watchdog's look at the moment a call under way would lapse.
    QTimer* m_imageWatchdogRecheck = nullptr;
    // What the picture case changes is no request for it.
    bool m_servingPicture = false;
    std::array<QLabel*, 8> m_statusPanels{};
    std::array<QAbstractButton*, 5> m_visualizationButtons{};
    std::array<QWidget*, 9> m_pageFrames{};
    bool m_shown = false;
    // The connection whose end was told: the window was returned to the
    // not-connected state, or the box that does so is open (from before the
    // box's own event loop runs). Its commands that then fail for want of it
    // stack no box of their own and change no view.
    static constexpr std::uint64_t kNoConnection = ~std::uint64_t{0};
    std::uint64_t m_connectionNumber = 0;
    std::uint64_t m_endToldConnection = kNoConnection;
    // Each row's steps that give back what its command locked: run by the
    // row itself, and by the end of a result that arrives after its
    // connection's end was told (with the pages' locks and the interface's).
    void GiveControlsBack(int wParam);
    void GiveControlsBackAfterTheEnd(int wParam);
    int m_cursorDepth = 0;
    cAppMessageHook* m_keyHook = nullptr;
};
