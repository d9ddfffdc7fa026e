// The help launcher reads its table "ResTbl.dlt".

#include "ResourceTableReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LanguageTable rows;
    ResourceTableReader::Read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), rows);
    return 0;
}
