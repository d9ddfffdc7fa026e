// The configurator reads a segment file ("*.vxx").

#include "SegmentFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A read-only QBuffer over the input lets ReadSegmentFile read it as a QIODevice, as it would
    // a file, without touching the disk.
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    pisetup::SegmentList segments;
    pisetup::ReadSegmentFile(file, segments);
    return 0;
}
