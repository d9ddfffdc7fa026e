// The (simulated) sensor reads a product file that the program uploads.

#include "SimState.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sensorsim::SimProduct product;
    if (product.FromFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        (void)product.ToFile();
    return 0;
}
