#pragma once
// What a test of the output format editor needs: a stand-in for the main
// window (the editor's parent, with the help slot its Help button reaches),
// the editor's controls found by object name, and readable failures.

#include "FormatSelection.h"
#include "FormatStringWidgetSimple.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
namespace pisetup::format {
void PrintTo(const FormatSelection& selection, std::ostream* out);
}

namespace pisetuptest {

class MainWindowStandIn : public QWidget {
    Q_OBJECT
public Q_SLOTS:
    void onlineHelp() { ++helpRequests; }

public:
    int helpRequests = 0;
};

struct FormatEditorControls {
    explicit FormatEditorControls(FormatStringWidgetSimple& editor);

    // The seven value boxes in the order of the form, and their states.
    QList<QCheckBox*> checkBoxes() const;
    QList<bool> checkedStates() const;
    void setAllChecked(bool checked) const;

    QLineEdit* startString;
    QLineEdit* stopString;
    QLineEdit* delimiter;
    QComboBox* intensity;
    QComboBox* distance;
    QCheckBox* overallProcVal;
    QCheckBox* overallMinProcVal;
    QCheckBox* overallMaxProcVal;
    QCheckBox* appIndex;
    QCheckBox* amountOfRois;
    QCheckBox* roiProcVal;
    QCheckBox* roiId;
    QPushButton* help;
    QPushButton* cancel;
    QPushButton* apply;
};

// Replaces the text of a line edit as a user types it.
void TypeInto(QLineEdit* edit, const QString& text);

} // namespace pisetuptest
