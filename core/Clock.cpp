#include "core/Clock.h"

#include <chrono>

int SystemClock::Seconds() const
{
    // Seconds since the machine started fit an int for 68 years.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::uint64_t SystemClock::SeedValue() const
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
