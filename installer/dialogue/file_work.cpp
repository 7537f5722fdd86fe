/*
 * Counts, over all threads, the file_work guards that are alive, so that end_file_work can stop
 * new work and wait for the running work. The per-thread counter lets nested guards skip the wait,
 * and lets a thread that stops for good drop all of its guards at once.
 */
#include "installer/dialogue/file_work.hpp"

#include <condition_variable>
#include <mutex>

namespace korvan::installer {
namespace {

struct work_state {
    std::mutex lock;
    std::condition_variable changed;
    // The guards alive over all threads; end_file_work waits for this to reach 0.
    int under_way = 0;
    bool ending = false;
};

work_state& state() {
    static work_state s;
    return s;
}

// Guards the calling thread holds; work inside work never waits.
thread_local int held = 0;

}  // namespace

file_work::file_work() {
    work_state& s = state();
    std::unique_lock hold(s.lock);
    // Only a thread's outermost guard waits; an inner one must not, since the waiting
    // end_file_work needs the outer one to finish first.
    if (held == 0) s.changed.wait(hold, [&] { return !s.ending; });
    ++s.under_way;
    ++held;
}

file_work::~file_work() {
    work_state& s = state();
    {
        std::lock_guard hold(s.lock);
        // held is 0 after finish_file_work_of_this_thread, so the guards still alive do not count
        // down twice.
        if (held == 0) return;  // already counted as done
        --s.under_way;
        --held;
    }
    s.changed.notify_all();
}

void finish_file_work_of_this_thread() {
    work_state& s = state();
    {
        std::lock_guard hold(s.lock);
        // All of this thread's guards count as done at once.
        s.under_way -= held;
        held = 0;
    }
    s.changed.notify_all();
}

void end_file_work() {
    work_state& s = state();
    std::unique_lock hold(s.lock);
    s.ending = true;
    s.changed.wait(hold, [&] { return s.under_way == 0; });
}

void reset_file_work() {
    work_state& s = state();
    {
        std::lock_guard hold(s.lock);
        s.ending = false;
    }
    s.changed.notify_all();
}

}  // namespace korvan::installer
