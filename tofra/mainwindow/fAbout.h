#pragma once
// The about form: banner, program name, version, article number, web address
// and the legal text.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class VizMain;
class cRessource;

class VizAbout : public QDialog {
    Q_OBJECT
public:
    VizAbout(VizMain* main, QWidget* owner);

    QLabel* ctrlPctBanner;
    QLabel* ctrlLblLicenceInfo;
    QLabel* ctrlLblAppName;
    QLabel* ctrlLblSoftwareDesc;
    QLabel* ctrlLblVersion;
    QLabel* ctrlLblBuild;
    QLabel* ctrlLblArticleNo;
    QLabel* ctrlLblURL;
    QPlainTextEdit* ctrlMemLegal;
    QPushButton* ctrlBtnOK;
    QPushButton* ctrlBtnSysInfo;

    void ctrlBtnOKClick();
    void ctrlBtnSysInfoClick();
    void ctrlLblURLClick();
    // The texts composed of a language text and the program's own values.
    void ApplyLanguageTexts(const cRessource& language);

    // The manufacturer's web page, a fixed setting of the program.
    static const char* const kManufacturerUrl;
    // The system-information program that System info starts, found on the path.
    static const char* const kSystemInfoProgram;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The build number follows the version's text. The two are measured when
    // the form shows: measuring loads the fonts of both, which the start,
    // where the texts are applied, does not otherwise need.
    void PlaceBuildBesideVersion();

    VizMain* m_main;
    bool m_buildPlacePending = false;
};
