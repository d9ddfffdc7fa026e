// The configurator reads the output format document a sensor sends.

#include "FormatDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const pisetup::format::FormatDocument document = pisetup::format::FormatDocument::parse(text);
    (void)document.contains(QStringLiteral("format"));
    return 0;
}
