/*
 * Gathers a reader thread's bytes under one mutex, and every append or close wakes all waiters so
 * that wait_for_tail can check again whether the bytes now end with the tail.
 */
#include "launcher.hpp"

namespace korvan::testing {

void collected_bytes::append(const char* bytes, std::size_t n) {
    std::lock_guard lock(mutex_);
    bytes_.append(bytes, n);
    changed_.notify_all();
}

void collected_bytes::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

bool collected_bytes::wait_for_tail(std::string_view tail, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return closed_ || std::string_view(bytes_).ends_with(tail); });
    // The tail is checked again after the wait, so a time-out, or a closed pipe without the tail,
    // gives false.
    return std::string_view(bytes_).ends_with(tail);
}

std::string collected_bytes::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

}  // namespace korvan::testing
