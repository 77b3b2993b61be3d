#include "core/Clock.h"

#include <chrono>
#include <ctime>

int SystemClock::TimeOfDay() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

std::uint64_t SystemClock::SeedValue() const
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
