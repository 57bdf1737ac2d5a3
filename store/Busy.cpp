/*
 * Shows the hourglass through one installed callback while a guard lives, and hides it when the
 * guard ends; without a callback, guards do nothing.
 */
#include "store/Busy.h"

BusyGuard::BusyGuard() {
    if (indicator())
        indicator()(true);
}

BusyGuard::~BusyGuard() {
    if (indicator())
        indicator()(false);
}

void BusyGuard::setIndicator(std::function<void(bool)> shown) {
    indicator() = std::move(shown);
}

std::function<void(bool)> &BusyGuard::indicator() {
    // A function-local static is built on first use, so installing works even before other statics
    // exist.
    static std::function<void(bool)> installed;
    return installed;
}
