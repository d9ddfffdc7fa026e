#pragma once
// Segment files ("*.vxx"): a kind text, a version text, then the segment
// count and the (length, offset) pairs, all big-endian, the texts as UTF-16
// with a 32-bit byte length in front.

#include <QList>
#include <QPair>
#include <QString>

class QIODevice;

namespace pisetup {

using SegmentList = QList<QPair<int, int> >; // (length, offset)

extern const QString SegmentFileKind;    // "velbor::segmentation::data"
extern const QString SegmentFileVersion; // "velbor::segmentation::version:0.2"

void WriteSegmentFile(QIODevice& device, const SegmentList& segments);

// False when the file does not start with this kind and version; segments is
// then left alone. Otherwise reads up to the stated count of pairs, stopping
// at the end of the file; the count never sizes anything and the values are
// not checked.
bool ReadSegmentFile(QIODevice& device, SegmentList& segments);

} // namespace pisetup
