#include "SegmentFile.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace pisetup {

const QString SegmentFileKind = QStringLiteral("velbor::segmentation::data");
const QString SegmentFileVersion = QStringLiteral("velbor::segmentation::version:0.2");

namespace {

// The stream encoding the files were first written with; the file itself
// names no stream version.
constexpr QDataStream::Version FileStreamVersion = QDataStream::Qt_4_6;

// A 32-bit big-endian value; what lies beyond the end of the file reads as 0.
quint32 ReadUnsigned(QIODevice& device)
{
    uchar bytes[4] = {};
    if (device.read(reinterpret_cast<char*>(bytes), sizeof bytes) != qint64(sizeof bytes))
        return 0;
    return qFromBigEndian<quint32>(bytes);
}

// True when the next text of the file is exactly `expected`. A text of any
// other byte length (a null or odd-length text among them) cannot match, so
// its bytes are never read or buffered.
bool NextTextIs(QIODevice& device, const QString& expected)
{
    const quint32 byteLength = ReadUnsigned(device);
    const qint64 expectedBytes = qint64(expected.size()) * 2;
    if (byteLength != quint32(expectedBytes))
        return false;
    const QByteArray bytes = device.read(expectedBytes);
    if (bytes.size() != expectedBytes)
        return false;
    for (int i = 0; i < expected.size(); ++i)
        if (qFromBigEndian<quint16>(bytes.constData() + 2 * i) != expected.at(i).unicode())
            return false;
    return true;
}

} // namespace

void WriteSegmentFile(QIODevice& device, const SegmentList& segments)
{
    QDataStream out(&device);
    out.setVersion(FileStreamVersion);
    out.setByteOrder(QDataStream::BigEndian);
    out << SegmentFileKind << SegmentFileVersion;
    out << quint32(segments.size());
    for (const auto& segment : segments)
        out << qint32(segment.first) << qint32(segment.second);
}

bool ReadSegmentFile(QIODevice& device, SegmentList& segments)
{
    if (!NextTextIs(device, SegmentFileKind) || !NextTextIs(device, SegmentFileVersion))
        return false;
    const quint32 count = ReadUnsigned(device);
    SegmentList read;
    for (quint32 i = 0; i < count && !device.atEnd(); ++i) {
        const qint32 length = qint32(ReadUnsigned(device));
        const qint32 offset = qint32(ReadUnsigned(device));
        read.append(qMakePair(int(length), int(offset)));
    }
    segments = read;
    return true;
}

} // namespace pisetup
