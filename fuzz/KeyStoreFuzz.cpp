// The key store reads its file; what it keeps it writes back in a form that
// reads whole and gives the same values.

#include "KeyStoreText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::KeyStoreReading reading =
        platform::ReadKeyStoreText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const platform::KeyStoreReading again = platform::ReadKeyStoreText(platform::KeyStoreText(reading.values));
    if (!again.Whole() || again.values != reading.values)
        std::abort();
    return 0;
}
