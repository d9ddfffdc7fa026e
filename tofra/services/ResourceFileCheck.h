#pragma once
// The resource libraries are files beside the program that anybody can
// replace. Qt's resource reader trusts every offset and length in them: a
// tree or a name pointing anywhere crashes it or makes it walk for ever, and
// a compressed entry may claim gigabytes. A library is registered only after
// every part of it has been checked against the file's real size.

#include <QByteArray>

// True when the bytes are a resource file (format 1 to 3) whose header, tree,
// names and data all lie inside the file, whose tree is free of loops, and
// whose compressed entries unpack to at most kMaxUnpackedEntry bytes.
bool IsWellFormedResourceFile(const QByteArray& file);

constexpr qint64 kMaxUnpackedEntry = 64 * 1024 * 1024;
// Larger than any library of the program, with room to spare.
constexpr qint64 kMaxResourceFileSize = 256 * 1024 * 1024;
