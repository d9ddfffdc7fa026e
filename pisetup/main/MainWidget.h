#pragma once
// The configurator's main window: tool bar, status bar, banner and the four
// tabs, joined to the connection manager. It never talks to the sensor
// itself: connect and disconnect go to the manager, whose signals set the
// window's state (Offline, Connecting, Online, Error).

#include "CallWaitServing.h"
#include "VXXDeviceConnectionManager.h"
#include "ui_MainWindow.h"

// ---- Tabs 2 and 3: the EtherNet/IP tab and the output format editor. ----
#include "EthIPParameterWidget.h"
#include "FormatStringWidgetSimple.h"
using EthIpTab = EthIPParameterWidget;
using FormatTab = FormatStringWidgetSimple;
// ---- end of the tabs 2 and 3 block ----

#include <QLocale>
#include <QMainWindow>
#include <QString>

#include <memory>

class AboutWidget;
class IpSettings;
class KLPXSettingsWidget;
class QGraphicsScene;
class QLabel;
class QProcess;
class QTabWidget;
class QToolBar;
class QTranslator;

class MainWidget : public QMainWindow, public Ui::MainWindow {
    Q_OBJECT
public:
    // systemLocale decides the catalogues at start and the check marks of
    // the language menu.
    explicit MainWidget(const QLocale& systemLocale = QLocale::system());
    ~MainWidget() override;

    bool connectedToSensor() const { return isConnected; }
    QLocale::Language currentLanguage() const { return language; }
    // Closes as the system asks a program to end: nothing is asked.
    void closeWithoutQuestions();

Q_SIGNALS:
    void widgetChanged(QWidget* old);
    void triggerDisconnect();

public Q_SLOTS:
    virtual void languageChange();
    void connectXmlRpc();
    void raiseAboutDialog();
    void raiseIPDialog();
    void statusMessage(QString message);
    void enableGermanTranslation();
    void enableEnglishTranslation();
    void connectionFault(QString message);
    void connected(QString deviceType, QString deviceFirmware);
    void disconnected();
    void whatsthisMode();
    void tab_switch(int index);
    void fileExit();
    void onlineHelp();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupStatusBar();
    void setupToolBar();
    void showStatePicture(const char* picture);
    void setupBanner();
    void createTabs();
    void loadCatalogues(const QLocale& systemLocale);
    void wireTabsAndManager();
    void showConnectionControls(bool online);
    void showOffline();
    void clearSensorFields();
    // Every tab's edits not applied yet: false when closing must wait.
    bool settleUnappliedChanges();

    QToolBar* connectToolBar = nullptr;
    QLabel* stateLabel = nullptr;
    QLabel* statePixmapLabel = nullptr;
    QLabel* messageLabel = nullptr;
    QLabel* sensorLabel = nullptr;
    QLabel* addressLabel = nullptr;
    QTabWidget* tabWidget = nullptr;
    AboutWidget* aboutWidget = nullptr;
    std::unique_ptr<QTranslator> appTranslator;
    std::unique_ptr<QTranslator> qtTranslator;
    KLPXSettingsWidget* klpxSettingsWidget = nullptr;
    bool isConnected = false;
    VXXDeviceConnectionManager connectionManager;
    std::shared_ptr<QProcess> helpProcess;
    FormatTab* formatStringWidget = nullptr;
    EthIpTab* ethIpParameterWidget = nullptr;
    IpSettings* ipSettings = nullptr;
    QGraphicsScene* bannerScene = nullptr;
    int previousTabIndex = 0;
    QLocale::Language language = QLocale::English;
    bool closingWithoutQuestions = false;
    pisetup::WindowServedWhileCallsWait servedWhileCallsWait;
};
