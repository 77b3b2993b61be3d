#pragma once

#include <cstdint>

// The system clock as the rules see it; tests substitute one they set by hand.
class Clock {
  public:
    virtual ~Clock() = default;
    // Whole seconds on a clock that only runs forward: a daylight-saving
    // change or a clock set by hand during a game never moves it.
    virtual int Seconds() const = 0;
    // A fast-changing value to seed the random generator from.
    virtual std::uint64_t SeedValue() const = 0;
};

// The real clock of the machine (monotonic, since it started).
class SystemClock final : public Clock {
  public:
    int Seconds() const override;
    std::uint64_t SeedValue() const override;
};
