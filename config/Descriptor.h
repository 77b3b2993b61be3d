#pragma once

#include <unistd.h>
#include <utility>

// An open file descriptor, closed when it goes.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : mFd(fd) {}
    Descriptor(Descriptor&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(mFd, other.mFd);
        return *this;
    }
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd); // also lets go of a lock held through it
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }

  private:
    int mFd = -1;
};
