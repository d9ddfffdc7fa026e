#pragma once
// The image definition page: the regions of interest and, by the evaluation
// type, the reference values (background, reference object and object height
// for volume; empty and full level and object height for level; the
// reference distance for distance), each typed and set or taught.

#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class cRessource;

class VizImgDefinition : public QFrame {
    Q_OBJECT
public:
    explicit VizImgDefinition(QWidget* parent = nullptr);

    // The values the command thread sends with the two Set commands (-1
    // when the last text was no number).
    float PlaneValueToSet = 0.0f;
    float ObjectValueToSet = 0.0f;
    // Set by the command thread after it wrote the object height: the next
    // read switches to the segmentation picture.
    std::uint8_t bShowSegmentation = 0;
    // Set by every Set and Teach: the next read keeps the visualization.
    std::uint8_t bKeepVisualization = 0;
    bool bFilling = false;
    // Shown while the sensor has no reference plane (the language's text).
    QString NotSetText;

    // Writes every control from the sensor's data; sends nothing.
    void ShowImageDefinition();
    // Shows the parameter tab of the evaluation type (0 volume, 1 to 3
    // distance, 4 to 6 level; none for other types).
    void ShowParameterTab(int evaluationType);
    void ShowUnitLabels(int evaluationType, int unit);
    void OpenFirstTab();
    void LockImgDefinitionPage();
    void UnlockImgDefinitionPage();
    // The not-set text of the new language, also in the edits that show it
    // (the plain captions come with the main window's text table).
    void ApplyLanguageTexts(const cRessource& texts);

    // The region buttons of this page, the 2D view's menu and the main
    // window follow the regions, the selection and the view.
    void UpdateROIButtons();
    // A shifted copy of the selected region goes to the sensor; 0, or -1 when
    // no region is selected or the copy has no room.
    int DuplicateSelectedROI();
    // The selected region goes, the rest goes to the sensor; 0.
    int DeleteSelectedROI();

    // --- Handlers ---
    void ctrlBtnSetBackgroundClick();
    void ctrlBtnSetReferenceClick();
    void ctrlBtnSetObjectHeightClick();
    void ctrlBtnSetEmptyClick();
    void ctrlBtnSetFullClick();
    void ctrlBtnSetObjectHeight2Click();
    void ctrlBtnSetRefDistanceClick();
    void ctrlBtnTeachBackgroundClick();
    void ctrlBtnTeachEmptyClick();
    void ctrlBtnTeachReferenceClick();
    void ctrlBtnTeachFullClick();
    void ctrlBtnAddROIClick();
    void ctrlBtnDuplROIClick();
    void ctrlBtnDelROIClick();
    void ctrlEditBackgroundClick();
    void ctrlEditBackgroundChange();
    void ctrlEditEmptyClick();
    void ctrlEditEmptyChange();
    void ctrlBtnTestTriggerClick();

    // --- Controls ---
    QTabWidget* ctrlPageCtrl = nullptr;
    QPushButton* ctrlBtnTestTrigger = nullptr;

    QToolButton* ctrlBtnAddROI = nullptr;
    QToolButton* ctrlBtnDuplROI = nullptr;
    QToolButton* ctrlBtnDelROI = nullptr;

    QLabel* ctrlLabBackground = nullptr;
    QLineEdit* ctrlEditBackground = nullptr;
    QLabel* ctrlLblUnitBackground = nullptr;
    QPushButton* ctrlBtnSetBackground = nullptr;
    QPushButton* ctrlBtnTeachBackground = nullptr;
    QLabel* ctrlLabReference = nullptr;
    QLineEdit* ctrlEditReference = nullptr;
    QLabel* ctrlLblUnitReference = nullptr;
    QPushButton* ctrlBtnSetReference = nullptr;
    QPushButton* ctrlBtnTeachReference = nullptr;
    QLabel* ctrlLabObjectHeight = nullptr;
    QLineEdit* ctrlEditObjectHeight = nullptr;
    QLabel* ctrlLblUnitHeight = nullptr;
    QPushButton* ctrlBtnSetObjectHeight = nullptr;

    QLabel* ctrlLabEmpty = nullptr;
    QLineEdit* ctrlEditEmpty = nullptr;
    QLabel* ctrlLblUnitEmpty = nullptr;
    QPushButton* ctrlBtnSetEmpty = nullptr;
    QPushButton* ctrlBtnTeachEmpty = nullptr;
    QLabel* ctrlLabFull = nullptr;
    QLineEdit* ctrlEditFull = nullptr;
    QLabel* ctrlLblUnitFull = nullptr;
    QPushButton* ctrlBtnSetFull = nullptr;
    QPushButton* ctrlBtnTeachFull = nullptr;
    QLabel* ctrlLabObjectHeight2 = nullptr;
    QLineEdit* ctrlEditObjectHeight2 = nullptr;
    QLabel* ctrlLblUnitHeight2 = nullptr;
    QPushButton* ctrlBtnSetObjectHeight2 = nullptr;

    QLabel* ctrlLabRefDistance = nullptr;
    QLineEdit* ctrlEditRefDistance = nullptr;
    QLabel* ctrlLblUnitRefDistance = nullptr;
    QPushButton* ctrlBtnSetRefDistance = nullptr;
    QPushButton* ctrlBtnTeachRefDistance = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BuildVolumeTab(QWidget* tab);
    void BuildLevelTab(QWidget* tab);
    void BuildDistanceTab(QWidget* tab);
    void ConnectHandlers();

    // The plane edit (background or empty level) from the stored plane: the
    // not-set text with Set disabled, or the value.
    void ShowPlaneValue(QLineEdit* edit, QPushButton* set, int decimals);
    void ShowObjectValue(QLineEdit* edit, int decimals);
    void ShowObjectHeight(QLineEdit* edit);
    // The common check of a Set: the parsed value, or on a refusal the range
    // message and the edit refilled.
    bool CheckSetEdit(QLineEdit* edit, bool millimetres, double* value, const std::function<void()>& refill);
    // Information box 2015 when the edit shows the not-set text.
    bool RefuseNotSet(QLineEdit* edit);
    // Both level edits marked, one box, both refilled.
    void RefuseLevels(QLineEdit* marked, QLineEdit* other, int textId, bool warning);
    void SendSet(int code, const std::function<void()>& store, bool lockPage = true);
    void SendTeach(int code);
    void ApplyPlaneValue(QLineEdit* edit, QPushButton* set, int decimals);
    void ApplyObjectValue(QLineEdit* edit, int refillDecimals);
    void ApplyObjectHeight(QLineEdit* edit);
    void TeachReferenceObject(bool fullLevel);
    void ClickNotSetEdit(QLineEdit* edit, QPushButton* set);
    void ChangePlaneEdit(QPushButton* set);
};
