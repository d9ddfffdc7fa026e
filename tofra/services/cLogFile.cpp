/*
 * Writes the log as a header block, level-prefixed lines and a trailer block, with each public
 * call taking one mutex so that settings changes and writes from several threads happen in one
 * order. WriteHeader must run first: until it has written, Write and WriteTrailer drop their text,
 * and SetEnabled(false) silences all three.
 */
#include "cLogFile.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

namespace {
const QString kRule = QString(56, QLatin1Char('-'));
}

cLogFile::cLogFile() = default;

void cLogFile::SetFileName(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fileName = path;
}

void cLogFile::SetEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_enabled = enabled;
}

void cLogFile::SetVerbose(bool verbose)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_verbose = verbose;
}

QString cLogFile::FileName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fileName;
}

bool cLogFile::IsEnabled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enabled;
}

bool cLogFile::IsVerbose() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_verbose;
}

// Levels 0 to 4 map to fixed prefixes; any other level yields an empty prefix, so the line carries
// only its text.
QString cLogFile::LevelPrefix(int level)
{
    switch (level) {
    case 0: return QStringLiteral("MSG   : ");
    case 1: return QStringLiteral("RESULT : ");
    case 2: return QStringLiteral("INFO  : ");
    case 3: return QStringLiteral("WARN  : ");
    case 4: return QStringLiteral("ERROR : ");
    default: return QString();
    }
}

// Date and time follow the default locale, so the stamp's form changes with the user's regional
// settings.
QString cLogFile::Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(now.time(), QLocale::LongFormat);
}

// Called with the lock held. A file that cannot be opened makes this write
// do nothing; the caller is not told.
void cLogFile::Append(const QString& text)
{
    QFile file(m_fileName);
    if (m_fileName.isEmpty() || !file.open(QIODevice::Append | QIODevice::Text))
        return;
    // Characters outside Latin-1 cannot be kept by toLatin1 and reach the file replaced.
    file.write(text.toLatin1());
}

void cLogFile::WriteHeader()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The header is written once per object; WriteTrailer does not reset the flag, so a later
    // WriteHeader adds no second header.
    if (m_headerWritten || !m_enabled)
        return;
    Append(QLatin1Char('\n') + kRule + QLatin1Char('\n') + QStringLiteral("vantor Setdesk - Logging Report\n")
           + QStringLiteral("Recorded : ") + Now() + QLatin1Char('\n') + kRule + QLatin1Char('\n'));
    m_headerWritten = true;
}

void cLogFile::Write(int level, const QString& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_headerWritten || !m_enabled)
        return;
    Append(LevelPrefix(level) + text + QLatin1Char('\n'));
}

void cLogFile::WriteTrailer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_headerWritten || !m_enabled)
        return;
    Append(kRule + QLatin1Char('\n') + QStringLiteral("End of Report [Application closed : ") + Now()
           + QStringLiteral("]\n\n"));
}
