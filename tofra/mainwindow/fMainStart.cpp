// The start of the main window, step by step in the order the program needs
// them: the default library first (it names everything else), then the work
// folders and the log, the registry, the language, the graphics and last the
// worker threads, which from then on read the window's members.

#include "fMain.h"

#include "MainWindowModes.h"
#include "SystemInfo.h"
#include "WinMain.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fAdminConfig.h"
#include "fBookmark.h"
#include "fIOMonitor.h"
#include "fStartHint.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <stdexcept>

namespace {

// Identifiers of texts in the default library; ReadAppDefs, StartUp and CreateRegistryDefaults
// read them with GetDefaultText.
constexpr int kDefaultTextTitle = 20021;
constexpr int kDefaultTextFolder = 20000;
constexpr int kDefaultTextCaption = 20010;
constexpr int kDefaultTextDocs = 20051;
constexpr int kDefaultTextGraphicLibrary = 20054;
constexpr int kDefaultTextCommTimeout = 20065;
constexpr int kDefaultTextVideoTimeout = 20066;
constexpr int kDefaultTextLanguage = 20067;
constexpr int kDefaultTextTitleRowColour = 20100;
constexpr int kDefaultTextLabelColour = 20101;
constexpr int kDefaultTextLogFile = 20050;
constexpr int kDefaultTextIPAddress = 20060;
constexpr int kDefaultTextSubnetMask = 20061;
constexpr int kDefaultTextDHCP = 20062;
constexpr int kDefaultTextXMLRPCPort = 20063;
constexpr int kTextDefaultConnectionName = 3016;
constexpr int kTextDefaultConnectionLocation = 3017;

// Application definitions 10 to 19 and the default colours, by identifier.
constexpr int kAppDefTuningTexts[10] = {20300, 20301, 20302, 20303, 20304, 20306, 20305, 20307, 20308, 20309};
// Seven colour texts copied in this order into DefaultGrafics[0] to [6] by CreateRegistryDefaults.
constexpr int kDefaultColourTexts[7] = {20200, 20201, 20202, 20203, 20204, 20205, 20102};

// A registry value converted as a whole number; any other text ends the start.
int WholeNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are allowed: " 250 " gives 250, while "2.5" or an empty text throws, and
    // the exception leaves ReadTuningValues and StartUp.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(("'" + text.toStdString() + "' is not a valid integer value"));
    return value;
}

// The pictures of the graphics library in the order they are loaded.
constexpr int kBitmapsFirst[] = {2000, 2001, 2002, 2010, 2060, 2021, 2020};
// PreloadGraphics and LoadGraphics both walk these same arrays in the same order, so an id added
// here is both decoded early and loaded; 4100 and 4101 become the not-connected and connected
// icons.
constexpr int kIconsFirst[] = {4000, 4100, 4101};
// Cursor 4260 becomes the busy cursor only when it loads with a pixmap.
constexpr int kCursors[] = {4260, 4261, 4262};
// Contains every bitmap the glyph table and the panels of LoadGraphics read by id.
constexpr int kBitmapsThen[] = {4140, 4141, 4142, 4143, 4144, 4145, 4146, 4160, 4161, 4165, 4166, 4170, 4171,
                                4172, 4173, 4174, 4175, 4176, 4177, 4218, 4201, 4200, 4203, 4202, 4204, 4205,
                                4206, 4207, 4211, 4210, 4213, 4212, 4214, 4215, 4216, 4217};
// Also holds the product tree icons and the temperature icons 4311 to 4315 that
// ShowSensorTemperature picks from.
constexpr int kIconsThen[] = {4304, 4300, 4301, 4302, 4303, 4311, 4312, 4313, 4314, 4315};
// The product tree's images: root, product, active product, and the two looks
// under external product switching.
constexpr int kProductTreeIcons[] = {4304, 4300, 4301, 4302, 4303};

} // namespace

void VizMain::StartUp(const VizMainOptions& options)
{
    SensorInterface.SetArticle(QStringLiteral("VQE510"));
    // The start hint gets the registry object before the registry is given its definitions below.
    StartHint = new VizStartHint(this, &Registry);

    QString osName;
    QString osBuild;
    UIControl.OsName(&osName, &osBuild);
    // A system name containing any of the three listed names stops the start.
    for (const char* refused : {"Windows 98", "Windows ME", "Windows 95"})
        if (osName.contains(QLatin1String(refused)))
            FatalError(QStringLiteral("Operating system is not appropriate to execute ardel tofrA"));

    // A provisional place; PlaceWindow sets the final size and position at the end.
    move(0, 0);
    bool failed = false;
    // The default library is found through the command-line folder alone, because the library
    // folder is not known until the work folders are detected from its texts.
    DefaultRes = new cRessource(QStringLiteral("VQScmndef.dll"), &failed, options.libraryFolder);
    if (failed)
        FatalError(QStringLiteral("Unable to create default ressource object [VQScmndef.dll]"));

    // The version has to be read before ReadAppDefs, which copies it into AppDefs[1] and [2].
    GetProgramVersion(&ProgramVersionText, &BuildNumberText);
    SensorInterface.SetProgramVersion(ProgramVersionText, BuildNumberText);
    ReadAppDefs();

    QString libraryFolder;
    // GetWorkFolders needs the folder and caption texts, AppDefs[3] and [4], from ReadAppDefs.
    if (GetWorkFolders(AppDefs[3], AppDefs[4], &WorkFolder, &libraryFolder) != 0)
        FatalError(QStringLiteral("Error detecting system paths !"));
    // A library folder given on the command line wins over the detected one.
    LibraryFolder = options.libraryFolder.isEmpty() ? libraryFolder : options.libraryFolder;
    // The log gets its name before ApplySwitches, which may enable it and write its header.
    LogFile->SetFileName(WorkFolder + DefaultRes->GetDefaultText(kDefaultTextLogFile));
    ApplySwitches(options.arguments);
    // The graphics library needs AppDefs[6] and LibraryFolder, both set above.
    OpenGraphicsLibrary();

    Registry.SetAppDefs(AppDefs);
    Registry.IsFirstStart();
    const int storedLanguage = Registry.ReadUserLanguage();
    // A stored -1 means no user choice and takes AppDefs[9]; a default text that is not a number
    // gives 0.
    const int languageId = storedLanguage == -1 ? AppDefs[9].toInt() : storedLanguage;
    Languages.SetLibraryFolder(LibraryFolder);
    Languages.SetLibraryPrefix(DefaultRes->GetDefaultText(20053));
    Languages.SetRegistry(&Registry);
    Languages.ScanLanguageLibraries();
    // Fallback is allowed here: the requested language, English, any other available one, or the
    // program ends.
    LoadLanguageLibrary(languageId, true);
    SetHelpFileName();
    // The language of the library in use, also when it was a fallback or its
    // library could not be read: the menu and the help follow it.
    Languages.SelectLanguage(LanguageResId);
    // A nonzero result means no language library was available for the menu.
    if (BuildLanguageMenu() != 0) {
        LogFile->Write(4, QStringLiteral("-> Error initializing language menu"));
        FatalError(QStringLiteral("Error initializing language menu !"));
    }
    Languages.LoadLanguageNames();

    // Needs LanguageRes, for the default connection's name and location texts.
    CreateRegistryDefaults();
    RestoreLastConnection();
    ReadTuningValues();
    // LoadGraphics uses Tuning.AdmMnuIconSize, so it comes after ReadTuningValues.
    LoadGraphics();

    // Both intervals come from the registry tuning values just read; the worker threads are
    // created only after everything above is in place.
    ctrlCommTimeOut->setInterval(Tuning.CommTimeout);
    ctrlImgDataTimeout->setInterval(Tuning.VideoTimeout);
    if (options.startWorkerThreads) {
        CreateCommThread(QThread::IdlePriority);
        CreateImageThread(QThread::IdlePriority);
    }

    // A nonzero screen check is shown as an error and the start goes on.
    const int screen = CheckScreenResolution();
    if (screen != 0)
        Error.ShowError(screen);
    else
        LogFile->Write(0, QStringLiteral("-> Screen resolution detected"));
    PlaceWindow();
    FinishStart();
}

// AppDefs[10] to [19] are read with GetString, the others with GetDefaultText; AppDefs[6] gets
// ".dll" appended, and AppDefs[4] is also the error caption.
void VizMain::ReadAppDefs()
{
    const cRessource& defaults = *DefaultRes;
    AppDefs[0] = defaults.GetDefaultText(kDefaultTextTitle);
    AppDefs[1] = ProgramVersionText;
    AppDefs[2] = BuildNumberText;
    AppDefs[3] = defaults.GetDefaultText(kDefaultTextFolder);
    AppDefs[4] = defaults.GetDefaultText(kDefaultTextCaption);
    AppDefs[5] = defaults.GetDefaultText(kDefaultTextDocs);
    AppDefs[6] = defaults.GetDefaultText(kDefaultTextGraphicLibrary) + QStringLiteral(".dll");
    AppDefs[7] = defaults.GetDefaultText(kDefaultTextCommTimeout);
    AppDefs[8] = defaults.GetDefaultText(kDefaultTextVideoTimeout);
    AppDefs[9] = defaults.GetDefaultText(kDefaultTextLanguage);
    for (int i = 0; i < 10; ++i)
        AppDefs[static_cast<std::size_t>(10 + i)] = defaults.GetString(kAppDefTuningTexts[i]);
    // A colour text that is not a number gives 0; FinishStart splits MainLabelFontColour into
    // bytes.
    TitleRowColour = defaults.GetDefaultText(kDefaultTextTitleRowColour).toInt();
    MainLabelFontColour = defaults.GetDefaultText(kDefaultTextLabelColour).toInt();
    SetApplicationTitle(AppDefs[0]);
    Error.Caption = AppDefs[4];
}

void VizMain::ApplySwitches(const QStringList& arguments)
{
    // Timeouts are on until parsing has run, then follow the switch.
    bTimeoutsEnabled = true;
    Switches = ParseStartSwitches(arguments);
    bTimeoutsEnabled = Switches.timeoutsEnabled;
    // Without the logging switch the log stays as it is and gets no header.
    if (Switches.logging) {
        LogFile->SetEnabled(true);
        LogFile->SetVerbose(Switches.verbose);
        LogFile->WriteHeader();
    }
    // Service mode shows the debug panel, whose title ShowSensorTemperature fills.
    if (Switches.serviceMode) {
        ctrlPanDebug->show();
        ctrlShpDebug->show();
    }
}

void VizMain::CreateRegistryDefaults()
{
    const cRessource* language = LanguageRes;
    const cRessource& defaults = *DefaultRes;
    DefaultConnection = T_Bookmark();
    // Without a language library the default connection has empty name and location.
    DefaultConnection.Name = language ? language->GetLanguageText(kTextDefaultConnectionName) : QString();
    DefaultConnection.Location = language ? language->GetLanguageText(kTextDefaultConnectionLocation) : QString();
    DefaultConnection.IPAddress = defaults.GetDefaultText(kDefaultTextIPAddress);
    DefaultConnection.SubnetMask = defaults.GetDefaultText(kDefaultTextSubnetMask);
    DefaultConnection.DHCP = defaults.GetDefaultText(kDefaultTextDHCP);
    DefaultConnection.XMLRPCPort = defaults.GetDefaultText(kDefaultTextXMLRPCPort);
    for (int i = 0; i < 7; ++i)
        DefaultGrafics[static_cast<std::size_t>(i)] = defaults.GetString(kDefaultColourTexts[i]);
    Registry.SetDefaultRecords(DefaultConnection, DefaultGrafics);
    const QString unreadableStore = Registry.UnreadableStoreKeptAs();
    // A kept copy of an unreadable store is only logged; the start goes on.
    if (!unreadableStore.isEmpty())
        LogFile->Write(3, QStringLiteral("-> Registry could not be read whole, kept as ") + unreadableStore);
    // Failing to write the defaults ends the start.
    if (Registry.CreateDefaults() != 0) {
        LogFile->Write(4, QStringLiteral("-> Error writing in registry"));
        FatalError(QStringLiteral("Error writing in registry!"));
    }
}

void VizMain::RestoreLastConnection()
{
    // Stays disabled until a connection is made; the connect buttons are enabled only when a last
    // connection can be read.
    ctrlBtnDisconnect->setEnabled(false);
    if (Registry.ConnectionCount() == 0)
        Registry.WriteDefaultConnection();
    const QString last = Registry.ReadLastConnection();
    T_Bookmark bookmark;
    // No last connection, "-1", or a record that cannot be read returns with the connect buttons
    // unchanged.
    if (last.isEmpty() || last == QLatin1String("-1") || Registry.ReadConnection(last, bookmark) != 0)
        return;
    cfBookmark->CurrentConnection = bookmark;
    mConnect->setEnabled(true);
    ctrlBtnConnect->setEnabled(true);
    cfBookmark->EnableConnectButtons(true);
    cfBookmark->ShowSensorName(last);
    // Status panel 2 shows the connection name cut to 24 characters, in brackets.
    StatusPanel(2)->setText(QStringLiteral("[") + ShortenText(last, 24) + QStringLiteral("]"));
}

void VizMain::ReadTuningValues()
{
    // Every value goes through WholeNumber, so one non-numeric registry text stops the start.
    auto common = [this](const char* name) { return WholeNumber(Registry.ReadCommonValue(QLatin1String(name))); };
    auto grafics = [this](const char* name) { return WholeNumber(Registry.ReadGraficsValue(QLatin1String(name))); };
    // Stored as a whole number and scaled by 0.001: 5000 becomes 5.0.
    Tuning.MaxValidDistance = static_cast<float>(common("MaxValidDistance")) * 0.001f;
    Tuning.MinPlaneNormVal = static_cast<float>(common("MinPlaneNormVal"));
    Tuning.MaxPlaneNormVal = static_cast<float>(common("MaxPlaneNormVal"));
    Tuning.MinObjNormVal = static_cast<float>(common("MinObjNormVal"));
    Tuning.MaxObjNormVal = static_cast<float>(common("MaxObjNormVal"));
    Tuning.RecalibPercentage = common("RecalibPercentage");
    Tuning.ZoomRecalibPercentage = common("ZoomRecalibPercentage");
    Tuning.InvPerspPix = grafics("InvPerspPix");
    Tuning.InvMinIntensPix = grafics("InvMinIntensPix");
    Tuning.InvMaxIntensPix = grafics("InvMaxIntensPix");
    Tuning.InvMinDistPix = grafics("InvMinDistPix");
    Tuning.InvMaxDistPix = grafics("InvMaxDistPix");
    Tuning.ExamPix = grafics("ExamPix");
    Tuning.MonModeGridCol = grafics("MonModeGridCol");
    Tuning.AdmMnuIconSize = common("AdmMnuIconSize");
    Tuning.CommTimeout = common("CommTimeout");
    Tuning.VideoTimeout = common("VideoTimeout");
}

// The graphics are decoded while the registry and the language are read.
void VizMain::OpenGraphicsLibrary()
{
    // No failure flag is passed: LoadGraphics checks IsLoaded instead and ends the start there.
    GraphicRes = new cRessource(AppDefs[6], nullptr, LibraryFolder);
    PreloadGraphics();
}

void VizMain::LoadGraphics()
{
    if (!GraphicRes->IsLoaded())
        FatalError(QStringLiteral("Unable to create grafic ressource object [VQScmngrc.dll]"));
    LogFile->Write(0, QStringLiteral("-> Graphic object created form ressource DLL"));

    // A failed picture is reported but still inserted, empty, so every id is present in the maps.
    auto bitmap = [this](int id) {
        QPixmap picture;
        const int result = GraphicRes->GetBitmap(id, picture);
        if (result != 0)
            Error.ShowError(result);
        Graphics.Bitmaps.insert(id, picture);
    };
    auto icon = [this](int id) {
        QIcon picture;
        const int result = GraphicRes->GetIcon(id, picture);
        if (result != 0)
            Error.ShowError(result);
        Graphics.Icons.insert(id, picture);
    };
    for (int id : kBitmapsFirst)
        bitmap(id);
    for (int id : kIconsFirst)
        icon(id);
    for (int id : kCursors) {
        QCursor cursor;
        const int result = GraphicRes->GetCursor(id, cursor);
        if (result != 0)
            Error.ShowError(result);
        Graphics.Cursors.insert(id, cursor);
    }
    for (int id : kBitmapsThen)
        bitmap(id);
    for (int id : kIconsThen)
        icon(id);

    TaskButtons.SetGraphics(GraphicRes);
    Graphics.NotConnectedIcon = Graphics.Icons.value(4100);
    Graphics.ConnectedIcon = Graphics.Icons.value(4101);
    Graphics.AboutBanner = Graphics.Bitmaps.value(2060);
    Graphics.Splash = Graphics.Bitmaps.value(2021);
    // Otherwise BusyCursor keeps its previous value.
    if (Graphics.Cursors.contains(4260) && !Graphics.Cursors.value(4260).pixmap().isNull())
        Graphics.BusyCursor = Graphics.Cursors.value(4260);

    // Each tool button gets its bitmap as a 24 by 24 icon.
    const std::pair<QToolButton*, int> glyphs[] = {
        {ctrlBtnConnect, 4140}, {ctrlBtnDisconnect, 4141}, {ctrlBtnHelp, 4142}, {ctrlBtnNewParam, 4143},
        {ctrlBtnDelParam, 4144}, {ctrlBtnStoreToDevice, 4145}, {ctrlBtnLoadFromDevice, 4146},
        {ctrlBtnSaveImage, 4160}, {ctrlBtnSaveData, 4161}, {ctrlBtnStdView, 4165}, {ctrlBtnFullView, 4166},
        {ctrlBtnGrid, 4170}, {ctrlBtnPeaks, 4171}, {ctrlBtnMeshes, 4172}, {ctrlBtnLines, 4173},
        {ctrlBtnSmooth, 4174}, {ctrlBtnAddROI, 4175}, {ctrlBtnDuplROI, 4176}, {ctrlBtnDelROI, 4177},
    };
    for (const auto& [button, id] : glyphs) {
        button->setIcon(QIcon(Graphics.Bitmaps.value(id)));
        button->setIconSize(QSize(24, 24));
    }
    // The list keeps the order of kProductTreeIcons, which SetImageList takes as given.
    std::vector<QIcon> productImages;
    for (int id : kProductTreeIcons)
        productImages.push_back(Graphics.Icons.value(id));
    cfAdminConfig->SetImageList(Tuning.AdmMnuIconSize, productImages);
    // The same bitmaps as the load-from-device and store-to-device tool buttons.
    cfAdminConfig->SetTransferGlyphs(QIcon(Graphics.Bitmaps.value(4146)), QIcon(Graphics.Bitmaps.value(4145)));
    ctrlBtnInfo->setIcon(QIcon(Graphics.Bitmaps.value(4218)));
    cfIOMonitor->SetGraphics(Graphics.Bitmaps);
    ctrlMainBtnBckGnd->setPixmap(Graphics.Bitmaps.value(2010));
    ctrlPctBackGround->setPixmap(Graphics.Bitmaps.value(2020));
    ctrlImgBtnMain1->setPixmap(Graphics.Bitmaps.value(2000));
    ctrlImgBtnMain3->setPixmap(Graphics.Bitmaps.value(2000));
    LogFile->Write(0, QStringLiteral("-> Icon ressources successfully loaded"));
}

// Every graphic of the start is decoded at once, side by side; loading them
// in their order then only hands each over.
void VizMain::PreloadGraphics()
{
    using Kind = cRessource::PictureKind;
    // Requests are built from the same arrays and in the same order as LoadGraphics loads them.
    std::vector<cRessource::PictureRequest> pictures;
    auto add = [&pictures](Kind kind, const auto& ids) {
        for (int id : ids)
            pictures.push_back({kind, id});
    };
    add(Kind::Bitmap, kBitmapsFirst);
    add(Kind::Icon, kIconsFirst);
    add(Kind::Cursor, kCursors);
    add(Kind::Bitmap, kBitmapsThen);
    add(Kind::Icon, kIconsThen);
    GraphicRes->PreloadPictures(pictures);
}

void VizMain::PlaceWindow()
{
    const platform::SystemInfo& system = platform::System();
    // A screen wider than 1024 gets the window centred: 1920 by 1080 puts its corner at 448, 170;
    // smaller screens get a 731-pixel-high window at the origin.
    if (system.ScreenWidth() > 1024) {
        resize(1024, 740);
        move((system.ScreenWidth() - 1024) / 2, (system.ScreenHeight() - 740) / 2);
    } else {
        resize(1024, 731);
        move(0, 0);
    }
}

void VizMain::FinishStart()
{
    TaskButtons.Reset();
    UIControl.SetToolBar3DEnabled(false);
    // The low byte is red, the next green, the third blue: 0x00FF00 gives pure green.
    const QColor labelColour(MainLabelFontColour & 0xFF, (MainLabelFontColour >> 8) & 0xFF,
                             (MainLabelFontColour >> 16) & 0xFF);
    for (QLabel* label : {ctrlLblMonitor, ctrlLblParameter}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, labelColour);
        label->setPalette(palette);
    }
    // Picture size until a sensor sends its own: 50 rows of 64 columns.
    PictureRows = 50;
    PictureColumns = 64;
    PendingCommand = 0;
    ctrlBtnNavEsc->setEnabled(false);
    StatusPanel(0)->setPixmap(Graphics.ConnectedIcon.pixmap(20, 20));
    ctrlStaMainBar->repaint();
    // With the delete-log switch the log gets its trailer and is then removed.
    if (Switches.deleteLog) {
        LogFile->WriteTrailer();
        QFile::remove(LogFile->FileName());
    }
    ROI.SetLimits();
    UIControl.SetUiMode(ViewNotConnected);
    // No picture is awaited at start, so the first request can go out.
    bPictureInFlight = false;
    UIControl.SetVisualizationMode(VisIntensity);
    UIControl.SetUiMode(ViewNotConnected);
    ctrlPanMessage->setFixedHeight(61);
    ResultOutput.Clear();
    LogFile->Write(0, QStringLiteral("-> MainForm successfully initialized"));
}
