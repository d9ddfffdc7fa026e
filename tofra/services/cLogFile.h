#pragma once
// The optional "Logging Report" of a run, for a service technician to read
// afterwards. Every write opens the file for appending and closes it again,
// so the file is complete after every line; the GUI thread and both worker
// threads write through one lock, so entries never interleave.

#include <QString>

#include <mutex>

class cLogFile {
public:
    cLogFile();

    void SetFileName(const QString& path);
    void SetEnabled(bool enabled);
    void SetVerbose(bool verbose);
    QString FileName() const;
    bool IsEnabled() const;
    bool IsVerbose() const;

    void WriteHeader();
    void Write(int level, const QString& text);
    void WriteTrailer();

    // The prefix of a level: "MSG   : " ... "ERROR : ", empty for others.
    static QString LevelPrefix(int level);

private:
    void Append(const QString& text);
    static QString Now();

    mutable std::mutex m_mutex;
    QString m_fileName;
    bool m_headerWritten = false;
    bool m_enabled = false;
    bool m_verbose = false;
};
