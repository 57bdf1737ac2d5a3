#pragma once

#include <functional>

// Shows the hourglass for the lifetime of the guard. The store knows no windows, so the
// program installs how the hourglass is shown; without one the guard does nothing.
class BusyGuard {
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

    static void setIndicator(std::function<void(bool busy)> indicator);

private:
    static std::function<void(bool)> &indicator();
};
