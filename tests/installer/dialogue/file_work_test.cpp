/*
 * Checks how end_file_work interacts with file_work guards held on other threads. The tests expect
 * it to wait while a guard is in scope and to hold back new guards until reset_file_work. They
 * also expect a thread that already holds a guard to open more during the end, and the end to
 * return once that thread has called finish_file_work_of_this_thread.
 */
#include "installer/dialogue/file_work.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace korvan::installer {
namespace {

using namespace std::chrono_literals;

class ending_file_work : public ::testing::Test {
protected:
    // Undoes any end a test left behind, so guards in later tests are not held back.
    void TearDown() override { reset_file_work(); }
};

TEST_F(ending_file_work, the_end_waits_for_the_file_being_written) {
    std::atomic<bool> written{false};
    std::atomic<bool> holding{false};
    std::thread logic([&] {
        file_work work;
        holding = true;
        // The 100 ms give end_file_work time to return early if it did not wait; written turns
        // true only after the pause.
        std::this_thread::sleep_for(100ms);
        written = true;
    });
    while (!holding) std::this_thread::yield();
    end_file_work();
    EXPECT_TRUE(written);
    logic.join();
}

TEST_F(ending_file_work, nothing_starts_after_the_end) {
    end_file_work();
    std::atomic<bool> started{false};
    std::thread logic([&] {
        file_work work;
        started = true;
    });
    // A blocked thread leaves started false through this pause; one that ran past the end would
    // have set it.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(started);
    reset_file_work();  // releases the waiting thread so that the test can end
    logic.join();
    EXPECT_TRUE(started);
}

TEST_F(ending_file_work, work_inside_work_goes_on_after_the_end) {
    std::atomic<bool> inner_done{false};
    std::atomic<bool> holding{false};
    std::atomic<bool> go_on{false};
    std::thread logic([&] {
        file_work outer;
        holding = true;
        while (!go_on) std::this_thread::yield();
        file_work inner;
        inner_done = true;
    });
    while (!holding) std::this_thread::yield();
    // The end runs on its own thread because it blocks while outer is held; go_on comes 50 ms
    // later, so inner is built while the end is already waiting.
    std::thread frame([] { end_file_work(); });
    std::this_thread::sleep_for(50ms);
    go_on = true;
    frame.join();
    logic.join();
    EXPECT_TRUE(inner_done);
}

TEST_F(ending_file_work, a_stop_that_never_returns_releases_the_end) {
    std::atomic<bool> finished{false};
    std::atomic<bool> release{false};
    std::thread logic([&] {
        file_work work;
        file_work nested;
        finish_file_work_of_this_thread();
        finished = true;
        while (!release) std::this_thread::yield();  // the stop's endless wait
    });
    while (!finished) std::this_thread::yield();
    // The guards are released by the call above, not by leaving scope, which the endless wait
    // never reaches until release.
    end_file_work();  // returns although the guards are still in scope
    release = true;
    logic.join();
}

}  // namespace
}  // namespace korvan::installer
