/*
 * Two widget classes that lay out their buttons under a stretch, disable the Help button and then
 * the whole widget, so nothing on them can be pressed until the main window enables them. Every
 * slot has an empty body and no signal is emitted here, so whatever the window connects to them
 * compiles and runs but has no effect. The object names set on the buttons match the member names,
 * so lookups by object name find them under the names the window expects.
 */
#pragma once
// Frames of tabs 2 ("EtherNet/IP") and 3 ("Output format") until their own
// widgets land. They carry the signals, slots and buttons that the main
// window wires, under the names the real widgets use, so that those replace
// them in MainWidget's marked block without touching the wiring.

#include "KLPXSettings.h"

#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

class PlaceholderEthIPTab : public QWidget {
    Q_OBJECT
public:
    // parent must be the window offering the onlineHelp() slot; a null parent skips the help
    // wiring and leaves the tab a top-level widget.
    explicit PlaceholderEthIPTab(QWidget* parent)
        : QWidget(parent), pushButton_help(new QPushButton(QStringLiteral("Help"), this)),
          rebootPushButton(new QPushButton(QStringLiteral("Reboot Sensor"), this))
    {
        pushButton_help->setObjectName(QStringLiteral("pushButton_help"));
        rebootPushButton->setObjectName(QStringLiteral("rebootPushButton"));
        pushButton_help->setEnabled(false);
        auto* layout = new QVBoxLayout(this);
        layout->addStretch();
        layout->addWidget(pushButton_help);
        layout->addWidget(rebootPushButton);
        // A string-based connect is checked only at run time: a parent without onlineHelp() gets a
        // warning from Qt and an unconnected button.
        if (parent)
            QObject::connect(pushButton_help, SIGNAL(pressed()), parent, SLOT(onlineHelp()));
        // Disabling the widget disables every child as well, so the reboot button, left enabled
        // itself, cannot be pressed either.
        setEnabled(false);
    }

    QPushButton* pushButton_help;
    QPushButton* rebootPushButton;

Q_SIGNALS:
    void klpxSettingsChanged(KLPXSettings& settings);
    void updateKLPXSettings();
    void updateStatusText(QString message);

public Q_SLOTS:
    virtual void languageChange() {}
    void klpxSettingsChange(KLPXSettings&) {}
    void connected(QString, QString) {}
    void disconnected() {}
    void connectionFault(QString) {}
    void invalidParameter(QString) {}
    void widgetChanged(QWidget*) {}
};

class PlaceholderFormatTab : public QWidget {
    Q_OBJECT
public:
    // Same pattern as the EtherNet/IP tab, with only a Help button; its slots likewise do nothing.
    explicit PlaceholderFormatTab(QWidget* parent)
        : QWidget(parent), pushButtonHelp(new QPushButton(QStringLiteral("Help"), this))
    {
        pushButtonHelp->setObjectName(QStringLiteral("pushButtonHelp"));
        pushButtonHelp->setEnabled(false);
        auto* layout = new QVBoxLayout(this);
        layout->addStretch();
        layout->addWidget(pushButtonHelp);
        if (parent)
            QObject::connect(pushButtonHelp, SIGNAL(pressed()), parent, SLOT(onlineHelp()));
        setEnabled(false);
    }

    QPushButton* pushButtonHelp;

Q_SIGNALS:
    void updateKLPXFormatDefinition();
    void setKLPXFormat(QString& format);

public Q_SLOTS:
    virtual void languageChange() {}
    void connected(QString, QString) {}
    void disconnected() {}
    void connectionFault(QString) {}
    void klpxFormatDefinitionChange(QString&) {}
    void klpxSettingsChange(KLPXSettings&) {}
};
