#pragma once
// The "EtherNet/IP" tab: consuming assembly size, segmentation of the
// producing assembly with its control bytes and segment table, the total
// against the 450-byte limit, segment files, Apply, Reset and the question
// when the tab is left with edits not applied. It never talks to the sensor:
// its signals go to the connection manager.

#include "EthIpEdits.h"
#include "KLPXSettings.h"
#include "ui_EthIPParameter.h"

#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QPalette>
#include <QWidget>

class EthIPTableModel;
class EthIpTableView;

class EthIPParameterWidget : public QWidget, public Ui::EthIPParameter {
    Q_OBJECT
public:
    static constexpr int ConsumingAssemblyDefault = 450;
    static constexpr int DefaultSegmentLength = 447;
    static constexpr int CreatedSegmentLength = 10;

    explicit EthIPParameterWidget(QWidget* parent = nullptr);
    // Asks what becomes of edits not applied yet (the tab enabled): Apply
    // sends them, Discard shows the stored record again. False when the user
    // cancelled, or Apply was refused, so the edits are still there.
    bool settleUnappliedChanges(bool offerCancel);
    // The controls differ from the stored record.
    bool hasUnappliedChanges() const;
    ~EthIPParameterWidget() override;

    EthIPTableModel* segmentModel() const { return model; }
    EthIpTableView* segmentView() const { return view; }

Q_SIGNALS:
    void klpxSettingsChanged(KLPXSettings& settings);
    void updateKLPXSettings();
    void moveRow(bool up);
    void updateEthIpSegments(QList<QPair<int, int> >& segments);
    void updateStatusText(QString message);

public Q_SLOTS:
    virtual void languageChange();
    void klpxSettingsChange(KLPXSettings& settings);
    void segmentationCheckboxStateChange(int state);
    void okPushButtonPressed();
    void cancelPushButtonPressed();
    void createPushButtonPressed();
    void upPushButtonPressed();
    void downPushButtonPressed();
    void deletePushButtonPressed();
    void copyPushButtonPressed();
    void connected(QString type, QString firmware);
    void disconnected();
    void connectionFault(QString message);
    void invalidParameter(QString message);
    void widgetChanged(QWidget* previous);
    void modelDataChanged(QModelIndex topLeft, QModelIndex bottomRight);
    void statusCheckboxeChange(int state);
    void answerCheckboxeChange(int state);
    void decodeCheckboxeChange(int state);
    void storeModelData();
    void loadModelData();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createDefaultSegment();
    void connectionEnded();
    void applySegmentationState(bool on);
    int updateAssemblySize();

    pisetup::EthIpEdits currentEdits() const;
    // A control byte that pushes the total over the limit clears itself.
    void controlByteChanged(QCheckBox* box);
    // "Oops!!" boxes on the tab.
    void showWarning(const QString& text);

    KLPXSettings storedSettings;
    EthIPTableModel* model = nullptr;
    EthIpTableView* view = nullptr;
    QPalette normalPalette;
    QPalette errorPalette;
    // Set while a received record is put into the controls, so that the
    // controls' own reactions do not judge the record against the old table.
    bool transferringRecord = false;
    // Counts the records received, so that Apply can tell whether the
    // manager wrote its record (and handed it back) or refused it.
    unsigned long recordsReceived = 0;
};
