#pragma once
// Turns result codes into what the user sees and the log records: a message
// box whose icon, text and owner follow the code's range, a log line, and the
// code's follow-up (back to the not-connected state, or the end of the
// program). It also holds the critical sensor state, a condition of the
// sensor shown in a persistent panel until a normal result arrives.
// GUI thread only; the worker threads reach it through GUI hand-overs.

#include "ResultCodes.h"
#include "cMisc.h"

#include <QString>

#include <cstdint>

class VizMain;

class cError {
public:
    explicit cError(VizMain* owner) : m_owner(owner) {}

    // False for 0 and the sensor states that are no failure (-7004 to -7002,
    // -4004 to -4000); true for every other code.
    static bool IsError(int code) { return IsHardError(code); }

    // Reports one code: box, log line and follow-up.
    void ShowError(int code);
    // The code a result is told as, and the text its box shows (a code of 0
    // or below), for a report that adds the code to a text of its own.
    int ToldCode(int code) const;
    QString ReportText(int code) const;
    // Updates the critical state from a code; true when the code is a sensor state.
    bool CheckCriticalState(int code);
    // Shows a critical text, or with the empty text lets the panel hide.
    void ShowCriticalError(const QString& text);
    void ClearCriticalState();
    // Tells the user that an entered value lies outside its range: id 3942
    // not a number, 3941 below lowerLimit (the smallest value the caller's
    // check takes), any other too big. thirdUnitWanted marks a value that is
    // always in millimetres, whatever the display unit.
    void ShowRangeMessage(int id, bool unitWanted, bool thirdUnitWanted,
                          double lowerLimit = kSmallestPositiveValue);
    // An information box of the main window with the program's caption; no
    // log line, no follow-up.
    void ShowInformation(const QString& text);

    // True while the -7004 state of the last check is raised.
    bool Is7004Raised() const { return m_flag7004 != 0; }
    int LastCheckedCode = 0;

    std::uint8_t CriticalShown = 0;
    // The caption of every box (the message-box caption of the program).
    QString Caption;

private:
    QString LanguageText(int id) const;
    QString CodeText(int code) const;
    void DisableWatchdogs();

    VizMain* m_owner;
    std::uint8_t m_flag7003 = 0;
    std::uint8_t m_flag7002 = 0;
    std::uint8_t m_flag4000 = 0;
    std::uint8_t m_flag4001To4007 = 0;
    std::uint8_t m_flag7004 = 0;
};
