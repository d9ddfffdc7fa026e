#include "GraphicsDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TOFRA_PIN_DRIVERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOFRA_PIN_DRIVERS 1
#endif
#endif

namespace platform {

#ifdef TOFRA_PIN_DRIVERS
namespace {

// The modules of Mesa's drivers (the suppression file names the same).
bool IsGraphicsDriver(const char* path)
{
    for (const char* part : {"_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa"})
        if (std::strstr(path, part))
            return true;
    return false;
}

} // namespace
#endif

void KeepGraphicsDriversLoaded()
{
#ifdef TOFRA_PIN_DRIVERS
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            if (info->dlpi_name && IsGraphicsDriver(info->dlpi_name))
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    // The handles are never closed: that is the pin.
    for (const std::string& driver : drivers)
        (void)dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

} // namespace platform
