// tofra: the parametrizing program of the 3D time-of-flight sensors.

#include "WinMain.h"

#include <malloc.h>

namespace {

// The C library gives each thread that allocates a heap of its own, each one
// reserving 64 MB of address space, up to eight per core; the start decodes
// its graphics on one thread per core, so on a large machine the program at
// rest held over a gigabyte of address space it never used, and would start
// close to an address-space limit. Eight heaps serve its few busy threads on
// any machine.
constexpr int kMaxAllocatorHeaps = 8;

} // namespace

int main(int argc, char** argv)
{
    mallopt(M_ARENA_MAX, kMaxAllocatorHeaps);
    return WinMain(argc, argv, VizMainOptions());
}
