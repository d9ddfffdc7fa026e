#include "ResourceFileCheck.h"

#include <QList>

#include <cstdint>

namespace {

constexpr quint16 kCompressedZlib = 0x01;
constexpr quint16 kDirectory = 0x02;
constexpr quint16 kCompressedZstd = 0x04;

class Bytes {
public:
    explicit Bytes(const QByteArray& data)
        : m_data(reinterpret_cast<const unsigned char*>(data.constData())), m_size(quint64(data.size()))
    {
    }
    quint64 Size() const { return m_size; }
    bool Has(quint64 offset, quint64 length) const { return offset <= m_size && length <= m_size - offset; }
    // Big-endian numbers, as the format stores them; callers check Has first.
    quint64 Be(quint64 offset, int width) const
    {
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | m_data[offset + quint64(i)];
        return value;
    }
    quint64 Le(quint64 offset, int width) const
    {
        quint64 value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | m_data[offset + quint64(i)];
        return value;
    }
    unsigned char At(quint64 offset) const { return m_data[offset]; }

private:
    const unsigned char* m_data;
    quint64 m_size;
};

// The content size a zstd frame states; false when it states none, which
// leaves the reader guessing.
bool ZstdContentSize(const Bytes& bytes, quint64 at, quint64 length, quint64* size)
{
    if (length < 6 || bytes.Le(at, 4) != 0xFD2FB528u)
        return false;
    const unsigned char descriptor = bytes.At(at + 4);
    const int sizeFlag = descriptor >> 6;
    const bool singleSegment = (descriptor & 0x20) != 0;
    static const int kDictionaryBytes[] = {0, 1, 2, 4};
    const int sizeBytes = sizeFlag == 0 ? (singleSegment ? 1 : 0) : (1 << sizeFlag);
    if (sizeBytes == 0)
        return false;
    const quint64 field = at + 5 + (singleSegment ? 0 : 1) + quint64(kDictionaryBytes[descriptor & 0x03]);
    if (field + quint64(sizeBytes) > at + length)
        return false;
    *size = bytes.Le(field, sizeBytes) + (sizeBytes == 2 ? 256 : 0);
    return true;
}

bool DataEntryFits(const Bytes& bytes, quint64 dataStart, quint64 offset, quint16 flags)
{
    const quint64 at = dataStart + offset;
    if (!bytes.Has(at, 4))
        return false;
    const quint64 length = bytes.Be(at, 4);
    if (!bytes.Has(at + 4, length))
        return false;
    if (flags & kCompressedZlib) // the unpacked size leads the packed bytes
        return length >= 4 && bytes.Be(at + 4, 4) <= quint64(kMaxUnpackedEntry);
    if (flags & kCompressedZstd) {
        quint64 unpacked = 0;
        return ZstdContentSize(bytes, at + 4, length, &unpacked) && unpacked <= quint64(kMaxUnpackedEntry);
    }
    return true;
}

// A name lies inside the file and is one path step: not empty, no "/", not
// "." or "..", any of which sends a walk of the tree round in circles.
bool NameFits(const Bytes& bytes, quint64 namesStart, quint64 offset)
{
    const quint64 at = namesStart + offset;
    if (!bytes.Has(at, 6))
        return false;
    const quint64 length = bytes.Be(at, 2);
    if (length == 0 || !bytes.Has(at + 6, length * 2))
        return false;
    bool onlyDots = length <= 2;
    for (quint64 i = 0; i < length; ++i) {
        const quint64 c = bytes.Be(at + 6 + i * 2, 2);
        if (c == '/')
            return false;
        onlyDots = onlyDots && c == '.';
    }
    return !onlyDots;
}

} // namespace

bool IsWellFormedResourceFile(const QByteArray& file)
{
    const Bytes bytes(file);
    if (bytes.Size() > quint64(kMaxResourceFileSize) || !bytes.Has(0, 20) || !file.startsWith("qres"))
        return false;
    const quint64 version = bytes.Be(4, 4);
    if (version < 1 || version > 3 || (version == 3 && !bytes.Has(0, 24)))
        return false;
    const quint64 tree = bytes.Be(8, 4);
    const quint64 data = bytes.Be(12, 4);
    const quint64 names = bytes.Be(16, 4);
    const quint64 entrySize = version >= 2 ? 22 : 14;
    if (!bytes.Has(tree, entrySize) || data > bytes.Size() || names > bytes.Size())
        return false;
    const quint64 maxEntries = (bytes.Size() - tree) / entrySize;

    // Children always follow their directory, so a child index at or before
    // its parent's is a loop; every entry is visited once at most.
    QList<quint64> pending{0};
    QList<bool> seen(qsizetype(maxEntries), false);
    while (!pending.isEmpty()) {
        const quint64 index = pending.takeLast();
        if (index >= maxEntries || seen[qsizetype(index)])
            return false;
        seen[qsizetype(index)] = true;
        const quint64 at = tree + index * entrySize;
        const quint16 flags = quint16(bytes.Be(at + 4, 2));
        if (index != 0 && !NameFits(bytes, names, bytes.Be(at, 4)))
            return false;
        // Every lookup starts with the root's children, whatever its flags
        // say, so a root that is no directory would be read as one.
        if (index == 0 && !(flags & kDirectory))
            return false;
        if (flags & kDirectory) {
            const quint64 count = bytes.Be(at + 6, 4);
            const quint64 first = bytes.Be(at + 10, 4);
            if (count > maxEntries || (count > 0 && (first <= index || first + count > maxEntries)))
                return false;
            for (quint64 child = first; child < first + count; ++child)
                pending.append(child);
        } else if (!DataEntryFits(bytes, data, bytes.Be(at + 10, 4), flags)) {
            return false;
        }
    }
    return true;
}
