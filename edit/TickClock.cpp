/*
 * Serves ticks from the installed source, or from the steady clock when none is set.
 */
#include "TickClock.h"

#include <chrono>

namespace {

std::function<std::uint32_t()>& Source()
{
    static std::function<std::uint32_t()> source;
    return source;
}

} // namespace

std::uint32_t TickCount()
{
    if (Source())
        return Source()();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so 4294967296 ms gives 0 again.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SetTickSource(std::function<std::uint32_t()> source)
{
    Source() = std::move(source);
}
