#pragma once
// SIGINT and SIGTERM ask the program to stop: the frame loops end after the current frame and the
// engine shuts down cleanly (log closed, preferences committed). A driver waiting for its next
// command line is woken too: the signal interrupts the read, which ends the input.
namespace qf {

class StopSignal {
public:
    // Installs the handlers; before the window opens, so that SDL keeps them.
    static void Install();
    static bool requested();
};

}  // namespace qf
