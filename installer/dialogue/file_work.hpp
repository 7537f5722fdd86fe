#pragma once
// Writing a file is never cut short. The logic thread holds a file_work for
// as long as it writes a file; when the user closes the frame meanwhile, the
// process ends only once that work is over, and no file work starts after.
namespace korvan::installer {

class file_work {
public:
    // Waits for ever once the end of the run has been asked for: the process
    // is ending and nothing new may start. Work inside work goes on.
    file_work();
    ~file_work();
    file_work(const file_work&) = delete;
    file_work& operator=(const file_work&) = delete;
};

// The frame's side: from now on no file work starts; returns once the work
// under way, if any, is over.
void end_file_work();

// The calling thread's run is over and its units are closed: the work it
// still holds counts as done. For a stop that never returns.
void finish_file_work_of_this_thread();

// For tests: forget an earlier end_file_work, releasing whoever waits.
void reset_file_work();

}  // namespace korvan::installer
