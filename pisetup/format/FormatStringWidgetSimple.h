#pragma once
// The "Output format" tab: which result values a 3D sensor puts into its
// process-interface output, the texts that frame and separate them and the
// pictures it appends. It shows the sensor's format definition and, on Apply,
// builds a new one from its controls and hands it to the connection manager.
// The number encoding follows the interface of each settings record that
// arrives: binary for EtherNet/IP, ASCII otherwise. A connect only shows the
// sensor's definition; it is written again, re-encoded, only when a record
// of the same connection brings the other encoding. What the controls cannot
// show (a TAB separator, a stop string over two lines, the sensor's decimal
// separator) goes back as the sensor had it unless the user changed it.

#include "FormatAttributes.h"
#include "FormatDocument.h"
#include "KLPXSettings.h"
#include "ui_FormatStringSimple.h"

#include <QMap>
#include <QString>
#include <QWidget>

class FormatStringWidgetSimple : public QWidget, private Ui::FormatStringSimple {
    Q_OBJECT
public:
    // The parent is the main window, whose onlineHelp() the Help button reaches.
    explicit FormatStringWidgetSimple(QWidget* parent);
    ~FormatStringWidgetSimple() override;

Q_SIGNALS:
    void updateKLPXFormatDefinition();
    void setKLPXFormat(QString& format);

public Q_SLOTS:
    virtual void languageChange();
    void connected(QString type, QString firmware);
    void disconnected();
    void connectionFault(QString message);
    void klpxFormatDefinitionChange(QString& format);
    void klpxSettingsChange(KLPXSettings& settings);

protected Q_SLOTS:
    void on_pushButtonApply_clicked();
    void on_pushButtonCancel_clicked();
    void on_checkBoxRoiID_stateChanged(int state);
    void on_checkBoxRoiProcVal_stateChanged(int state);
    void on_checkBoxAmountOfRois_stateChanged(int state);
    void on_checkBoxAppIndex_stateChanged(int state);
    void on_checkBoxOverallMaxProcVal_stateChanged(int state);
    void on_checkBoxOverallMinProcVal_stateChanged(int state);
    void on_checkBoxOverallProcVal_stateChanged(int state);
    void on_comboBoxDistance_currentIndexChanged(int idx);
    void on_comboBoxIntensity_currentIndexChanged(int idx);

protected:
    // The toolkit tells a widget of a new language by this event.
    void changeEvent(QEvent* event) override;

private:
    void applyFormatDocument();
    void connectionChanged();
    // The text to write for a field: the document's own while the field
    // still shows what the document gave it.
    static QString textToWrite(const QLineEdit* field, const QString& shown, const QString& fromDocument);
    void useBinaryAttributes();
    void useAsciiAttributes();

    bool binaryMode = false;
    QMap<QString, bool> elementSelection;
    QMap<QString, int> imageSelection;
    QString startString;
    QString stopString;
    QString separatorString;
    pisetup::format::AttributeList valueAttributes;
    pisetup::format::AttributeList coordinateAttributes;
    pisetup::format::FormatDocument currentDocument;
    // Counts the definitions received, so that following a settings record
    // can tell whether its read delivered one.
    unsigned long definitionsReceived = 0;
    // Whether the last record of this connection asked for binary numbers
    // (unset until its first record); after a refused re-encoding, the
    // encoding the sensor's definition kept.
    int lastRecordBinary = -1;
    // The re-encoding an interface switch asked for was refused in this
    // connection: records that follow it do not write again by themselves.
    bool reencodingRefused = false;
    // The connected sensor's type is one whose format this editor writes.
    bool typeServed = false;
    // The sensor's own decimal separator, from the last ASCII definition read.
    QString decimalSeparator = QStringLiteral(",");
    QString shownStart;
    QString shownStop;
    QString shownSeparator;
};
