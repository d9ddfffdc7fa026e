#pragma once
// The help launcher's only form. It is never shown: its constructor handles
// the one help request of the run and then asks the application to end.

#include "T_LANGUAGE.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class TopLevelWindows;

class TfMain : public QWidget {
    Q_OBJECT
public:
    // arguments: the command line without the program name. terminate asks
    // the application to end once the message loop runs.
    TfMain(const QStringList& arguments, TopLevelWindows& windows, std::function<void()> terminate,
           QWidget* parent = nullptr);

    int LaunchHelp();
    int LoadResourceTable();
    void CloseReaderWindow(qint64 window);
    void ShowLoadError(const QString& text);
    bool IsWindows2000() const;

    LanguageTable Languages;
    QString BasePath;

private:
    void CloseReaderWindows();
    // languageDigits: the request's language, handed to the reader.
    void StartReader(const QString& readerPath, const QString& relativeManual, int page, const QString& languageDigits);

    QStringList m_arguments;
    TopLevelWindows& m_windows;
    std::function<void()> m_terminate;
};
