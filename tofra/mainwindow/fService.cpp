/*
 * Builds a fixed-size dialog whose two-column table pairs eleven title texts with values, and
 * fills the values from the main window's data model, sensor state and command thread when
 * FillServiceGrid is called. The constructor creates every cell's item, so FillServiceGrid only
 * sets texts and must run after construction. OK ends the dialog with the result 1.
 */
#include "fService.h"

#include "FormKit.h"
#include "cCommThread.h"
#include "fMain.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Rows are matched by position: row n shows kTitles[n] here and values[n] in FillServiceGrid, so
// reordering one list means reordering the other.
const char* const kTitles[] = {
    " Sensor name :",         " Firmware version :",
    " IP address :",          " MAC address :",
    " Article no :",          " CPLD version :",
    " MSP version :",         " Frontend serial no :",
    " IO controller software version :", " QRV controller software version :",
    " Mainboard ID :",
};
// Must equal the count of kTitles and of values, since both loops index them with it unchecked.
constexpr int kRows = 11;

} // namespace

VizService::VizService(VizMain* main, QWidget* owner) : QDialog(owner), m_main(main)
{
    setObjectName(QStringLiteral("VizService"));
    setFixedSize(438, 265);
    setWindowTitle(QStringLiteral("tofra service dialog"));

    ctrlGrdService = Place(new QTableWidget(kRows, 2, this), "ctrlGrdService", 8, 8, 420, 210);
    ctrlGrdService->horizontalHeader()->hide();
    ctrlGrdService->verticalHeader()->hide();
    ctrlGrdService->setFrameShape(QFrame::NoFrame);
    ctrlGrdService->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ctrlGrdService->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ctrlGrdService->setEnabled(false);
    // setColor without a colour group sets every group, so the disabled table still draws its
    // cells on white.
    QPalette white = ctrlGrdService->palette();
    white.setColor(QPalette::Base, Qt::white);
    ctrlGrdService->setPalette(white);
    ctrlGrdService->setColumnWidth(0, 210);
    ctrlGrdService->setColumnWidth(1, 210);
    for (int row = 0; row < kRows; ++row) {
        ctrlGrdService->setRowHeight(row, 18);
        ctrlGrdService->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(kTitles[row])));
        // The empty value item is made now so FillServiceGrid can call item(row, 1) without a null
        // check.
        ctrlGrdService->setItem(row, 1, new QTableWidgetItem);
    }
    ctrlBtnOK = MakeButton(this, "ctrlBtnOK", 176, 228, 89, 25, QStringLiteral("OK"));
    connect(ctrlBtnOK, &QPushButton::clicked, this, &VizService::ctrlBtnOKClick);
}

void VizService::FillServiceGrid()
{
    const cData& model = m_main->Data;
    // The thread may be absent; the firmware row then shows only the leading space.
    const cCommThread* thread = m_main->CommThread();
    const QString values[kRows] = {
        m_main->Data.GetName(),
        thread ? thread->ConnectVersion : QString(),
        m_main->Data.GetIPAddress(),
        m_main->Data.GetMACAddress(),
        m_main->SensorState.SensorType,
        model.GetSWVersionText(1),
        model.GetSWVersionText(2),
        model.GetSWVersionText(3),
        model.GetSWVersionText(4),
        model.GetSWVersionText(5),
        model.GetSWVersionText(6),
    };
    for (int row = 0; row < kRows; ++row)
        ctrlGrdService->item(row, 1)->setText(QLatin1Char(' ') + values[row]);
}

void VizService::ctrlBtnOKClick()
{
    done(1);
}
