/*
 * The format editor tab. It shows the sensor's format definition as check boxes, picture combo
 * boxes and three text fields, and writes the edited selection back. Settings records choose ASCII
 * or binary attributes. Incoming definitions are parsed and pushed into the controls by
 * applyFormatDocument. Apply builds a new document with FormatDocumentBuilder and emits
 * setKLPXFormat. State reset by connectionChanged tracks, for each connection, which encoding the
 * sensor's definition has.
 */
#include "FormatStringWidgetSimple.h"

#include "ConfiguratorBoxes.h"
#include "FormatDocumentBuilder.h"
#include "FormatDocumentReader.h"
#include "FormatElementNames.h"
#include "ImageFormat.h"
#include "KeptEntries.h"
#include "LanguageChangeHook.h"
#include "MaskedFieldClick.h"

using namespace pisetup::format;

namespace {
// The settings interface type that selects binary encoding; any other value means ASCII.
constexpr int EtherNetIpInterface = 2;
const QString SensorTypeServed = QStringLiteral("VQS510");
} // namespace

FormatStringWidgetSimple::FormatStringWidgetSimple(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    setEnabled(false);
    if (parent)
        QObject::connect(pushButtonHelp, SIGNAL(pressed()), parent, SLOT(onlineHelp()));

    const FormatSelection empty = FormatSelection::empty();
    elementSelection = empty.elements;
    imageSelection = empty.images;

    currentDocument = FormatDocument::loadTemplate();
    // The mask lets the separator field hold a single non-blank character.
    lineEditDelimiter->setInputMask(QStringLiteral("X"));
    pisetup::MaskedFieldClick::install(lineEditDelimiter);
    // Until a sensor's definition arrives, the controls show the built-in template.
    applyFormatDocument();
}

FormatStringWidgetSimple::~FormatStringWidgetSimple() = default;

void FormatStringWidgetSimple::changeEvent(QEvent* event)
{
    if (!pisetup::dispatchLanguageChange(*this, event))
        QWidget::changeEvent(event);
}

void FormatStringWidgetSimple::languageChange()
{
    // retranslateUi rewrites the form's texts; the entries taken before it are put back
    // afterwards.
    pisetup::KeptEntries entries(this);
    retranslateUi(this);
    entries.restore();
}

void FormatStringWidgetSimple::connected(QString type, QString)
{
    connectionChanged();
    // The flag is kept so that a later settings record cannot enable a tab whose type was refused.
    typeServed = type.startsWith(SensorTypeServed);
    setEnabled(typeServed);
}

void FormatStringWidgetSimple::disconnected()
{
    connectionChanged();
    pisetup::closeOpenWindows(this);
    setEnabled(false);
}

void FormatStringWidgetSimple::connectionFault(QString)
{
    connectionChanged();
    pisetup::closeOpenWindows(this);
    setEnabled(false);
}

void FormatStringWidgetSimple::connectionChanged()
{
    // -1 means no settings record has been seen yet on this connection, so the next record is
    // taken as the sensor's own and never counts as an encoding change. The separator goes back to
    // "," until a definition names another.
    lastRecordBinary = -1;
    reencodingRefused = false;
    decimalSeparator = QStringLiteral(",");
}

void FormatStringWidgetSimple::klpxFormatDefinitionChange(QString& format)
{
    // klpxSettingsChange compares this count before and after emitting a request to tell whether a
    // definition actually arrived.
    ++definitionsReceived;
    currentDocument = FormatDocument::parse(format);
    // Only ASCII definitions carry a decimal separator. The one found replaces the value
    // attributes so that Apply writes it back unchanged; coordinates carry none.
    if (!binaryMode) {
        const QString sensorSeparator = readDecimalSeparator(currentDocument);
        if (!sensorSeparator.isEmpty()) {
            decimalSeparator = sensorSeparator;
            valueAttributes = asciiAttributes(decimalSeparator).values;
        }
    }
    applyFormatDocument();
}

void FormatStringWidgetSimple::klpxSettingsChange(KLPXSettings& settings)
{
    const int binary = settings.interfaceType == EtherNetIpInterface ? 1 : 0;
    // The first record of a connection is the sensor's own: its definition
    // is shown as it stands. An accepted switch of the interface comes back
    // as a record with the other encoding, and only that re-encodes it.
    const bool encodingChanged = lastRecordBinary >= 0 && lastRecordBinary != binary;
    // Example: the first record is ASCII, so lastRecordBinary goes from -1 to 0 with no change. A
    // later binary record gives 0 != 1, so the definition is re-read and Apply writes it with
    // binary attributes. If no definition echoes back, lastRecordBinary returns to 0 and
    // reencodingRefused is set.
    const int sensorEncoding = lastRecordBinary;
    lastRecordBinary = binary;
    // The attributes are switched before the definition is requested, so applyFormatDocument reads
    // it in the new mode and Apply writes it in the new encoding.
    if (binary)
        useBinaryAttributes();
    else
        useAsciiAttributes();
    // A sensor type refused at the connect stays refused: the 2D family
    // takes any format write without a call, so Apply would tell a success
    // that never happened.
    setEnabled(settings.active && typeServed);

    const unsigned long before = definitionsReceived;
    Q_EMIT updateKLPXFormatDefinition();
    // After a failed read nothing is written, and after a refused
    // re-encoding only the user's Apply writes again: the switch it
    // belonged to is told as failed.
    if (encodingChanged && definitionsReceived == before) {
        // Not read, so not re-encoded: the sensor's definition keeps its encoding.
        lastRecordBinary = sensorEncoding;
        reencodingRefused = true;
    }
    // Re-encoding needs a served type, a real switch, no earlier refusal on this connection and a
    // definition that actually arrived.
    if (!typeServed || !encodingChanged || reencodingRefused || definitionsReceived == before)
        return;
    const unsigned long beforeWrite = definitionsReceived;
    on_pushButtonApply_clicked();
    if (definitionsReceived == beforeWrite) {
        // Not echoed, so not written: the sensor's definition keeps its encoding.
        lastRecordBinary = sensorEncoding;
        reencodingRefused = true;
    }
}

// Takes the shown texts back from the line edits after setText, because the input mask may change
// what is displayed. Apply compares the fields against these to tell whether the user edited them.
void FormatStringWidgetSimple::applyFormatDocument()
{
    const FormatSelection read = readFormatSelection(currentDocument, binaryMode);
    elementSelection = read.elements;
    imageSelection = read.images;
    startString = read.startString;
    stopString = read.stopString;
    separatorString = read.separatorString;

    lineEditStartString->setText(startString);
    lineEditStopString->setText(stopString);
    lineEditDelimiter->setText(separatorString);
    shownStart = lineEditStartString->text();
    shownStop = lineEditStopString->text();
    shownSeparator = lineEditDelimiter->text();

    checkBoxAmountOfRois->setChecked(elementSelection.value(RoiCount));
    checkBoxAppIndex->setChecked(elementSelection.value(ConfigId));
    checkBoxOverallMaxProcVal->setChecked(elementSelection.value(ProcValMax));
    checkBoxOverallMinProcVal->setChecked(elementSelection.value(ProcValMin));
    checkBoxOverallProcVal->setChecked(elementSelection.value(ProcVal));
    // The four coordinates are chosen together: all present or none.
    checkBoxRoiID->setChecked(elementSelection.value(RoiLeft) && elementSelection.value(RoiRight)
                              && elementSelection.value(RoiTop) && elementSelection.value(RoiBottom));
    // Called directly because setChecked emits no stateChanged when the state stays the same, and
    // the four coordinate entries must match the box either way. A document with only some of the
    // coordinates unchecks the box, which clears all four.
    on_checkBoxRoiID_stateChanged(checkBoxRoiID->checkState());
    checkBoxRoiProcVal->setChecked(elementSelection.value(RoiProcVal));

    // The image codes are used directly as combo box indexes.
    comboBoxDistance->setCurrentIndex(imageSelection.value(DistanceImage));
    comboBoxIntensity->setCurrentIndex(imageSelection.value(GreyImage));
}

void FormatStringWidgetSimple::useBinaryAttributes()
{
    const NumberAttributes binary = binaryAttributes();
    valueAttributes = binary.values;
    coordinateAttributes = binary.coordinates;
    // Binary output takes no pictures. Setting the index fires currentIndexChanged when it
    // changes, and that also updates imageSelection.
    comboBoxDistance->setCurrentIndex(Deactivated);
    comboBoxDistance->setEnabled(false);
    comboBoxIntensity->setCurrentIndex(Deactivated);
    comboBoxIntensity->setEnabled(false);
    binaryMode = true;
}

void FormatStringWidgetSimple::useAsciiAttributes()
{
    const NumberAttributes ascii = asciiAttributes(decimalSeparator);
    valueAttributes = ascii.values;
    coordinateAttributes = ascii.coordinates;
    comboBoxDistance->setEnabled(true);
    comboBoxIntensity->setEnabled(true);
    binaryMode = false;
}

void FormatStringWidgetSimple::on_pushButtonApply_clicked()
{
    // An unedited field writes the document's text, not the shown one. So with the one-character
    // mask, a separator read as "ab" shows as "a", yet Apply still writes "ab".
    startString = textToWrite(lineEditStartString, shownStart, startString);
    stopString = textToWrite(lineEditStopString, shownStop, stopString);
    separatorString = textToWrite(lineEditDelimiter, shownSeparator, separatorString);

    FormatSelection selection;
    selection.elements = elementSelection;
    selection.images = imageSelection;
    selection.startString = startString;
    selection.stopString = stopString;
    selection.separatorString = separatorString;
    const NumberAttributes attributes{valueAttributes, coordinateAttributes};
    QString document = FormatDocumentBuilder(selection, attributes, binaryMode).build();
    Q_EMIT setKLPXFormat(document);
}

QString FormatStringWidgetSimple::textToWrite(const QLineEdit* field, const QString& shown,
                                             const QString& fromDocument)
{
    return field->text() == shown ? fromDocument : field->text();
}

void FormatStringWidgetSimple::on_pushButtonCancel_clicked()
{
    // Drops local edits by requesting the sensor's definition again; when it arrives, it refills
    // the controls.
    Q_EMIT updateKLPXFormatDefinition();
}

void FormatStringWidgetSimple::on_checkBoxRoiID_stateChanged(int)
{
    const bool checked = checkBoxRoiID->isChecked();
    for (const QString& name : {QString(RoiLeft), QString(RoiRight), QString(RoiTop), QString(RoiBottom)})
        elementSelection[name] = checked;
}

void FormatStringWidgetSimple::on_checkBoxRoiProcVal_stateChanged(int)
{
    elementSelection[RoiProcVal] = checkBoxRoiProcVal->isChecked();
}

void FormatStringWidgetSimple::on_checkBoxAmountOfRois_stateChanged(int)
{
    elementSelection[RoiCount] = checkBoxAmountOfRois->isChecked();
}

void FormatStringWidgetSimple::on_checkBoxAppIndex_stateChanged(int)
{
    elementSelection[ConfigId] = checkBoxAppIndex->isChecked();
}

void FormatStringWidgetSimple::on_checkBoxOverallMaxProcVal_stateChanged(int)
{
    elementSelection[ProcValMax] = checkBoxOverallMaxProcVal->isChecked();
}

void FormatStringWidgetSimple::on_checkBoxOverallMinProcVal_stateChanged(int)
{
    elementSelection[ProcValMin] = checkBoxOverallMinProcVal->isChecked();
}

void FormatStringWidgetSimple::on_checkBoxOverallProcVal_stateChanged(int)
{
    elementSelection[ProcVal] = checkBoxOverallProcVal->isChecked();
}

void FormatStringWidgetSimple::on_comboBoxDistance_currentIndexChanged(int idx)
{
    imageSelection[DistanceImage] = idx;
}

void FormatStringWidgetSimple::on_comboBoxIntensity_currentIndexChanged(int idx)
{
    imageSelection[GreyImage] = idx;
}
