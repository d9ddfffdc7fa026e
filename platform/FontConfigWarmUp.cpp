#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// A failed read is not an error here: Qt reads the configuration itself when
// it first needs a font and reports what it finds then.
FontConfigWarmUp::FontConfigWarmUp() : m_thread([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp()
{
    Wait();
}

void FontConfigWarmUp::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
