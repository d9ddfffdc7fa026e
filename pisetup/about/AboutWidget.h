#pragma once
// The configurator's about dialog: banner with product line, description and
// version, and the licence and liability text. Created once without a
// parent; OK only hides it.

#include "ui_AboutDialog.h"

#include <QDialog>

class QGraphicsScene;
class QGraphicsTextItem;

class AboutWidget : public QDialog, private Ui::AboutDialog {
    Q_OBJECT
public:
    explicit AboutWidget(QWidget* parent = nullptr);
    ~AboutWidget() override;

    // The web address shown as the banner's last line.
    static const char* const WebAddress;

public Q_SLOTS:
    virtual void languageChange();
    void hideDialog();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showWholeBanner();

    QGraphicsScene* aboutScene = nullptr;
    QGraphicsTextItem* descriptionItem = nullptr;
};
