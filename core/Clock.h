#pragma once

#include <cstdint>

// The system clock as the rules see it; tests substitute one they set by hand.
class Clock {
  public:
    virtual ~Clock() = default;
    // Time of day in whole seconds since midnight, 0..86399.
    virtual int TimeOfDay() const = 0;
    // A fast-changing value to seed the random generator from.
    virtual std::uint64_t SeedValue() const = 0;
};

// The real clock of the machine (local time).
class SystemClock final : public Clock {
  public:
    int TimeOfDay() const override;
    std::uint64_t SeedValue() const override;
};
