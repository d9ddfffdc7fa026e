#include "MainWidget.h"

#include "AboutWidget.h"
#include "ApplicationIdentity.h"
#include "CallInterruption.h"
#include "CallWait.h"
#include "ConfiguratorBoxes.h"
#include "HelpViewer.h"
#include "IpSettings.h"
#include "KLPXSettingsWidget.h"
#include "LanguageChangeHook.h"
#include "QueuedInputFilter.h"
#include "StatusField.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QWhatsThis>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const char* const CatalogueFolder = ":/lang/i18n/";
constexpr int SensorTypeShown = 6;

bool isSupportedSensorType(const QString& type)
{
    return type.startsWith(QLatin1String("VQS510")) || type.startsWith(QLatin1String("VPT7"));
}

QString catalogue(const char* name)
{
    return QString::fromLatin1(CatalogueFolder) + QString::fromLatin1(name);
}

} // namespace

MainWidget::MainWidget(const QLocale& systemLocale)
    : QMainWindow(nullptr), tabWidget(new QTabWidget(nullptr)), isConnected(false),
      helpProcess(std::make_shared<QProcess>(this))
{
    // A new run of the program: an end asked of an earlier window is done.
    pisetup::ClearCallInterruption();
    setupUi(this);
    language = systemLocale.language();

    setupStatusBar();
    setupToolBar();
    statusBar()->show();
    setFixedSize(770, 560);
    setupBanner();
    createTabs();

    setCentralWidget(tabWidget);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));

    aboutWidget = new AboutWidget(nullptr);
    appTranslator = std::make_unique<QTranslator>();
    qtTranslator = std::make_unique<QTranslator>();
    loadCatalogues(systemLocale);

    actionDisconnect->setEnabled(false);
    actionConnect->setEnabled(true);
    actionHelp->setEnabled(false);

    wireTabsAndManager();
    QCoreApplication::instance()->installEventFilter(new QueuedInputFilter(this));

    tabWidget->setCurrentIndex(0);
    previousTabIndex = 0;
}

MainWidget::~MainWidget()
{
    // A viewer that still runs ends with its process object.
    helpProcess.reset();
    delete aboutWidget;
}

void MainWidget::setupStatusBar()
{
    using Fit = StatusField::Fit;
    addressLabel = new StatusField(100, Fit::KeepsWholeText, this);
    sensorLabel = new StatusField(100, Fit::KeepsWholeText, this);
    messageLabel = new StatusField(450, Fit::GivesWay, this);
    stateLabel = new StatusField(60, Fit::KeepsWholeText, this);
    stateLabel->setText(tr("OFFLINE"));
    statePixmapLabel = new QLabel(this);
    addressLabel->setObjectName(QStringLiteral("addressLabel"));
    sensorLabel->setObjectName(QStringLiteral("sensorLabel"));
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    stateLabel->setObjectName(QStringLiteral("stateLabel"));
    statePixmapLabel->setObjectName(QStringLiteral("statePixmapLabel"));

    for (QLabel* label : {addressLabel, sensorLabel, messageLabel})
        label->setAlignment(Qt::AlignCenter);
    // The address, sensor and state fields keep their designed widths as a
    // least width and grow to their texts; the message field asks for its
    // 450 and gives way to them.
    messageLabel->setTextFormat(Qt::RichText);
    QPalette red = messageLabel->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        red.setColor(group, QPalette::WindowText, QColor(255, 0, 0));
    messageLabel->setPalette(red);
    stateLabel->setAlignment(Qt::AlignVCenter);
    statePixmapLabel->setIndent(3);
    statePixmapLabel->setMargin(1);
    showStatePicture(":/images/offline_s.png");

    for (QLabel* label : {addressLabel, sensorLabel, messageLabel, stateLabel, statePixmapLabel})
        statusbar->addPermanentWidget(label);
}

void MainWidget::showStatePicture(const char* picture)
{
    const QPixmap pixmap(QString::fromLatin1(picture));
    statePixmapLabel->setPixmap(pixmap);
    // At least its designed 22 x 20, and never squeezed below what the
    // picture and its margin take: the message field gives way instead.
    const int margins = 2 * statePixmapLabel->margin();
    statePixmapLabel->setMinimumSize(qMax(22, pixmap.width() + margins), qMax(20, pixmap.height() + margins));
}

void MainWidget::setupToolBar()
{
    connectToolBar = addToolBar(tr("Connect"));
    connectToolBar->setObjectName(QStringLiteral("connectToolBar"));
    connectToolBar->setIconSize(QSize(24, 24));
    connectToolBar->setMovable(false);
    connectToolBar->addAction(actionConnect);
    connectToolBar->addAction(actionDisconnect);
    auto* spacer = new QWidget(connectToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connectToolBar->addWidget(spacer);
    connectToolBar->addAction(actionHelp);

    QObject::connect(actionConnect, &QAction::triggered, this, &MainWidget::connectXmlRpc); // t1
    QObject::connect(actionDisconnect, &QAction::triggered, this, &MainWidget::connectXmlRpc); // t2
}

void MainWidget::setupBanner()
{
    auto* view = new QGraphicsView(this);
    view->setObjectName(QStringLiteral("bannerView"));
    view->setBackgroundBrush(QBrush(QColor(255, 153, 0), Qt::SolidPattern));
    bannerScene = new QGraphicsScene(view);
    view->setScene(bannerScene);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bannerScene->addPixmap(QPixmap(QStringLiteral(":/images/VQS5xxMainBckgnd.png")));

    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("bannerDock"));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea);
    dock->setFloating(false);
    dock->setFeatures(QDockWidget::DockWidgetVerticalTitleBar);
    dock->setTitleBarWidget(new QFrame(dock));
    dock->setWidget(view);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->setFixedWidth(150);
}

void MainWidget::createTabs()
{
    ipSettings = new IpSettings(this);
    klpxSettingsWidget = new KLPXSettingsWidget(this);
    ethIpParameterWidget = new EthIpTab(this);
    formatStringWidget = new FormatTab(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->addTab(ipSettings, tr("Network connection"));
    tabWidget->addTab(klpxSettingsWidget, tr("Process Interface"));
    tabWidget->addTab(ethIpParameterWidget, tr("EtherNet/IP"));
    tabWidget->addTab(formatStringWidget, tr("Output format"));
}

void MainWidget::loadCatalogues(const QLocale& systemLocale)
{
    const QString localeName = systemLocale.name();
    const bool german = localeName.compare(QLatin1String("de_DE"), Qt::CaseInsensitive) == 0;
    actionGerman->setChecked(german);
    actionEnglisch->setChecked(!german);

    // The loader cuts the name back at "_" and ".", so every German locale
    // ends at the framework's "qt_de.qm".
    if (qtTranslator->load(catalogue("qt_") + localeName + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(qtTranslator.get());
    // Installed even when empty, so that the language menu's reloads apply.
    (void)appTranslator->load(catalogue("piconf_") + localeName + QStringLiteral(".qm"));
    QCoreApplication::installTranslator(appTranslator.get());
}

void MainWidget::wireTabsAndManager()
{
    using M = VXXDeviceConnectionManager;
    using K = KLPXSettingsWidget;
    auto* manager = &connectionManager;
    const auto managerSettings = qOverload<KLPXSettings&>(&M::updateKLPXSettings);
    const auto managerReadSettings = qOverload<>(&M::updateKLPXSettings);
    const auto managerFormat = qOverload<QString&>(&M::updateKLPXFormatDefinition);
    const auto managerReadFormat = qOverload<>(&M::updateKLPXFormatDefinition);
    // The tabs name their reboot buttons; the real tabs may keep their forms private.
    auto* ethIpReboot = ethIpParameterWidget->findChild<QPushButton*>(QStringLiteral("rebootPushButton"));

    // The order of these rows is the order in which the receivers of one
    // signal run.
    QObject::connect(actionAbout, &QAction::triggered, this, &MainWidget::raiseAboutDialog); // 1
    QObject::connect(actionGerman, &QAction::triggered, this, &MainWidget::enableGermanTranslation); // 2
    QObject::connect(actionEnglisch, &QAction::triggered, this, &MainWidget::enableEnglishTranslation); // 3
    QObject::connect(actionExit, &QAction::triggered, this, &MainWidget::fileExit); // 4
    QObject::connect(actionIpAddress, &QAction::triggered, this, &MainWidget::raiseIPDialog); // 5
    QObject::connect(actionHelp, &QAction::triggered, this, &MainWidget::onlineHelp); // 6
    QObject::connect(actionVantor_Help, &QAction::triggered, this, &MainWidget::onlineHelp); // 7
    QObject::connect(manager, &M::connectionFault, this, &MainWidget::connectionFault); // 8
    QObject::connect(manager, &M::disconnected, this, &MainWidget::disconnected); // 9
    QObject::connect(manager, managerSettings, klpxSettingsWidget, &K::klpxSettingsChange); // 10
    QObject::connect(manager, &M::connected, klpxSettingsWidget, &K::connected); // 11
    QObject::connect(manager, &M::disconnected, klpxSettingsWidget, &K::disconnected); // 12
    QObject::connect(manager, &M::connectionFault, klpxSettingsWidget, &K::connectionFault); // 13
    QObject::connect(klpxSettingsWidget, &K::klpxSettingsChanged, manager, &M::setKLPXSettings); // 14
    QObject::connect(klpxSettingsWidget, qOverload<>(&K::updateKLPXSettings), manager, managerReadSettings); // 15
    QObject::connect(manager, &M::connected, ethIpParameterWidget, &EthIpTab::connected); // 16
    QObject::connect(manager, managerSettings, ethIpParameterWidget, &EthIpTab::klpxSettingsChange); // 17
    QObject::connect(manager, &M::disconnected, ethIpParameterWidget, &EthIpTab::disconnected); // 18
    QObject::connect(manager, &M::connectionFault, ethIpParameterWidget, &EthIpTab::connectionFault); // 19
    QObject::connect(manager, &M::invalidParameter, ethIpParameterWidget, &EthIpTab::invalidParameter); // 20
    QObject::connect(ethIpParameterWidget, &EthIpTab::klpxSettingsChanged, manager, &M::setKLPXSettings); // 21
    QObject::connect(ethIpParameterWidget, &EthIpTab::updateKLPXSettings, manager, managerReadSettings); // 22
    QObject::connect(manager, &M::disconnected, formatStringWidget, &FormatTab::disconnected); // 23
    QObject::connect(manager, managerFormat, formatStringWidget, &FormatTab::klpxFormatDefinitionChange); // 24
    QObject::connect(manager, &M::connectionFault, formatStringWidget, &FormatTab::connectionFault); // 25
    QObject::connect(manager, &M::connected, formatStringWidget, &FormatTab::connected); // 26
    QObject::connect(formatStringWidget, &FormatTab::updateKLPXFormatDefinition, manager, managerReadFormat); // 27
    QObject::connect(formatStringWidget, &FormatTab::setKLPXFormat, manager, &M::setKLPXFormat); // 28
    QObject::connect(manager, managerSettings, formatStringWidget, &FormatTab::klpxSettingsChange); // 29
    if (ethIpReboot)
        QObject::connect(ethIpReboot, &QPushButton::pressed, manager, &M::rebootSensor); // 30
    QObject::connect(this, &MainWidget::widgetChanged, ethIpParameterWidget, &EthIpTab::widgetChanged); // 31
    QObject::connect(ethIpParameterWidget, &EthIpTab::updateStatusText, this, &MainWidget::statusMessage); // 32
    QObject::connect(manager, &M::connected, ipSettings, &IpSettings::connected); // 33
    QObject::connect(manager, &M::disconnected, ipSettings, &IpSettings::disconnected); // 34
    QObject::connect(this, &MainWidget::triggerDisconnect, manager, &M::disconnect); // 35
    QObject::connect(manager, &M::connectionFault, ipSettings, &IpSettings::connectionFault); // 36
    QObject::connect(actionMenuConnect, &QAction::triggered, this, &MainWidget::connectXmlRpc); // 37
    QObject::connect(klpxSettingsWidget->rebootPushButton, &QPushButton::pressed, manager, &M::rebootSensor); // 38
    QObject::connect(tabWidget, &QTabWidget::currentChanged, this, &MainWidget::tab_switch); // 39
    QObject::connect(this, &MainWidget::widgetChanged, klpxSettingsWidget, &K::widgetChanged); // 40
    QObject::connect(klpxSettingsWidget, &K::updateStatusText, this, &MainWidget::statusMessage); // 41
    QObject::connect(manager, &M::connected, this, &MainWidget::connected); // 42
}

void MainWidget::changeEvent(QEvent* event)
{
    if (!pisetup::dispatchLanguageChange(*this, event))
        QMainWindow::changeEvent(event);
}

void MainWidget::languageChange()
{
    tabWidget->setTabText(0, tr("Network connection"));
    tabWidget->setTabText(1, tr("Process Interface"));
    tabWidget->setTabText(2, tr("EtherNet/IP"));
    tabWidget->setTabText(3, tr("Output format"));
    stateLabel->setText(isConnected ? tr("ONLINE") : tr("OFFLINE"));
    // This puts the Connection menu's toggle entry back to "connect" whatever
    // the state; choosing it still disconnects, and the next change of the
    // connection names it again.
    retranslateUi(this);
    setWindowTitle(QCoreApplication::translate("MainWindow", "ardel") + QStringLiteral(" tofra sensor ")
                   + QStringLiteral("- Process interface settings software - Version ")
                   + QString::fromLatin1(pisetup::FullVersion) + QStringLiteral(" velbor electronic gmbh"));
}

void MainWidget::connectXmlRpc()
{
    if (isConnected) {
        connectionManager.disconnect();
        isConnected = false;
        return;
    }
    const QString address = ipSettings->ip();
    const int port = ipSettings->port();
    // A mistyped address must not reach another sensor.
    if (!ipSettings->addressIsValid()) {
        pisetup::showCriticalMessage(this, tr("Connection Error"),
                                     tr("The address %1 is not valid: each part is 0 to 255.").arg(address));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Returns after the manager has answered with connected or connectionFault,
    // whose slots take the wait cursor away.
    connectionManager.connect(address.toUtf8().toStdString(), port);
}

void MainWidget::showConnectionControls(bool online)
{
    actionConnect->setEnabled(!online);
    actionDisconnect->setEnabled(online);
    actionMenuConnect->setText(online ? tr("Disconnect") : tr("Connect"));
}

void MainWidget::clearSensorFields()
{
    sensorLabel->clear();
    addressLabel->clear();
}

void MainWidget::connected(QString deviceType, QString deviceFirmware)
{
    const QString shownType = deviceType.left(SensorTypeShown);
    QApplication::restoreOverrideCursor();
    if (!isSupportedSensorType(deviceType)) {
        pisetup::showCriticalMessage(this, tr("Invalid Sensor Type"),
                     tr("The sensor type") + QStringLiteral(" ( ") + shownType + QStringLiteral(" ) ")
                         + tr("does not support the process interface!"));
        Q_EMIT triggerDisconnect();
        return;
    }
    isConnected = true;
    actionConnect->setIcon(QIcon(QStringLiteral(":/images/online.png")));
    showStatePicture(":/images/online_s.png");
    stateLabel->setText(tr("ONLINE"));
    tabWidget->setCurrentIndex(1);
    showConnectionControls(true);
    sensorLabel->setText(shownType + QStringLiteral(" [Ver.") + deviceFirmware + QStringLiteral("]"));
    addressLabel->setText(ipSettings->ip());
}

void MainWidget::connectionFault(QString message)
{
    QApplication::restoreOverrideCursor();
    isConnected = false;
    actionConnect->setIcon(QIcon(QStringLiteral(":/images/communication_problems.png")));
    showStatePicture(":/images/communication_problems_s.png");
    stateLabel->setText(tr("ERROR"));
    tabWidget->setTabEnabled(0, true);
    tabWidget->setCurrentIndex(0);
    showConnectionControls(false);
    pisetup::showCriticalMessage(this, tr("Connection Error"), message);
    clearSensorFields();
}

void MainWidget::showOffline()
{
    actionConnect->setIcon(QIcon(QStringLiteral(":/images/offline.png")));
    showStatePicture(":/images/offline_s.png");
    stateLabel->setText(tr("OFFLINE"));
    tabWidget->setTabEnabled(0, true);
    tabWidget->setCurrentIndex(0);
    showConnectionControls(false);
    clearSensorFields();
}

void MainWidget::disconnected()
{
    isConnected = false;
    showOffline();
}

void MainWidget::tab_switch(int index)
{
    QWidget* old = tabWidget->widget(previousTabIndex);
    previousTabIndex = index;
    // Without a sensor there is nothing to apply the page's edits to: a lost
    // sensor takes the user to tab 0 without asking about them (and
    // without a second failure message from a write that cannot go out).
    // What the page said about that sensor goes, as leaving the page empties
    // it.
    if (isConnected)
        Q_EMIT widgetChanged(old);
    else
        statusMessage(QString());
}

void MainWidget::raiseIPDialog()
{
    tabWidget->setTabEnabled(0, true);
    tabWidget->setCurrentIndex(0);
}

void MainWidget::raiseAboutDialog()
{
    aboutWidget->show();
    aboutWidget->raise();
    aboutWidget->activateWindow();
}

void MainWidget::fileExit()
{
    close();
}

void MainWidget::whatsthisMode()
{
    QWhatsThis::enterWhatsThisMode();
}

void MainWidget::statusMessage(QString message)
{
    messageLabel->setText(QStringLiteral("<b> ") + message + QStringLiteral(" </b>"));
    // Whole in the tool tip too, should a message ever be wider than its field.
    messageLabel->setToolTip(message);
}

void MainWidget::enableGermanTranslation()
{
    language = QLocale::German;
    actionGerman->setChecked(true);
    actionEnglisch->setChecked(false);
    // The buttons of the program's boxes and file dialogs speak the chosen
    // language too.
    if (qtTranslator->load(catalogue("qt_de.qm")))
        QCoreApplication::installTranslator(qtTranslator.get());
    (void)appTranslator->load(catalogue("piconf_de_DE.qm"));
}

void MainWidget::enableEnglishTranslation()
{
    language = QLocale::English;
    actionGerman->setChecked(false);
    actionEnglisch->setChecked(true);
    QCoreApplication::removeTranslator(qtTranslator.get());
    (void)appTranslator->load(catalogue("piconf_en_EN.qm"));
}

void MainWidget::onlineHelp()
{
    pisetup::startHelpViewer(*helpProcess, QDir(QCoreApplication::applicationDirPath())
                                               .filePath(QStringLiteral("Documentation")),
                             language);
}

void MainWidget::closeWithoutQuestions()
{
    closingWithoutQuestions = true;
    close();
}

bool MainWidget::settleUnappliedChanges()
{
    struct EditingTab {
        QWidget* page;
        std::function<bool()> hasChanges;
        std::function<bool()> settle;
    };
    std::vector<EditingTab> tabs{
        {klpxSettingsWidget, [this] { return klpxSettingsWidget->hasUnappliedChanges(); },
         [this] { return klpxSettingsWidget->settleUnappliedChanges(true); }},
        {ethIpParameterWidget, [this] { return ethIpParameterWidget->hasUnappliedChanges(); },
         [this] { return ethIpParameterWidget->settleUnappliedChanges(true); }},
    };
    // The tab shown first, then every other one that still holds edits (a
    // refused Apply from the leave question keeps them on a tab the user
    // has left), each shown while it is asked about.
    std::stable_partition(tabs.begin(), tabs.end(),
                          [this](const EditingTab& tab) { return tab.page == tabWidget->currentWidget(); });
    for (const EditingTab& tab : tabs) {
        // A connection that ended meanwhile took the edits with it.
        if (!isConnected)
            return true;
        if (!tab.page->isEnabled() || !tab.hasChanges())
            continue;
        tabWidget->setCurrentWidget(tab.page);
        if (!tab.settle())
            return false;
    }
    return true;
}

void MainWidget::closeEvent(QCloseEvent* event)
{
    // Asked while a sensor call waits (the window is served meanwhile): the
    // call ends now, every later one at once, no box or question follows,
    // and the window closes as soon as the call has returned.
    if (pisetup::CallWaiting()) {
        pisetup::InterruptCalls();
        event->ignore();
        QMetaObject::invokeMethod(this, &MainWidget::closeWithoutQuestions, Qt::QueuedConnection);
        return;
    }
    // Edits not applied yet are offered as on leaving their tab, with the
    // way back that only the end of the program needs.
    if (isConnected && !closingWithoutQuestions && !settleUnappliedChanges()) {
        event->ignore();
        return;
    }
    // The program ends once none of its windows is visible: an open about
    // dialog must not keep it running without a main window.
    aboutWidget->hide();
    if (isConnected) {
        connectionManager.disconnect();
        isConnected = false;
    }
    QMainWindow::closeEvent(event);
}
