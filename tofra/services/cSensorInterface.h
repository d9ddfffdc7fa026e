#pragma once
// Decides after a connect whether the program may work with the sensor: its
// type must belong to the program's sensor line and its interface version
// must be known, or newer with the program's version accepted by the library.
// Also performs the orderly disconnect.

#include <QString>
#include <QStringList>

#include <cstdint>

class VizMain;

class cSensorInterface {
public:
    explicit cSensorInterface(VizMain* owner);

    QStringList SensorTypes;
    QStringList InterfaceVersions;
    std::uint8_t Connected = 0;
    // The connected sensor's type is of the program's sensor family ("VQS5").
    bool bFamily = false;

    void SetArticle(const QString& article);
    void SetProgramVersion(const QString& version, const QString& build);
    QString ProgramVersion() const { return m_programVersion; }
    QString Article() const { return m_article; }

    // Reads the connected sensor's texts from the command thread.
    bool CheckConnectedSensor();
    // The decision itself for a type and an interface version.
    bool CheckSensor(const QString& type, const QString& version);
    // result: the library's code when the disconnect fails.
    bool DisconnectSensor(int* result = nullptr);
    // The library's side of the orderly disconnect, from any thread: the
    // sensor leaves edit mode, then Disconnect; Disconnect's code.
    static int LeaveEditModeAndDisconnect();
    // The disconnect's code taken: true when it succeeded.
    bool DisconnectEnded(int disconnect);

    // The calls of a disconnect and their codes.
    struct T_Parting {
        int liveStop = 0;
        int editMode = 0;
        int disconnect = 0;
        // One of them found the connection gone or the sensor silent.
        bool lost = false;
        // The first such call got no answer in time (-103).
        bool silent = false;
    };
    // From any thread: live pictures stopped (with stopLive), edit mode left,
    // Disconnect. Once a call ends in -102 or -103 the connection is over:
    // the library's connection is closed, so the calls after it return at
    // once.
    static T_Parting PartFromSensor(bool stopLive);
    void ResetCheck() { Connected = 0; }

private:
    void Show(const QString& text) const;
    QString Text(int code) const;

    VizMain* m_owner;
    QString m_programVersion;
    QString m_article;
};
