#include "FramePacer.h"
#include <thread>

namespace qf {

FramePacer::Clock::duration FramePacer::Remainder(Clock::time_point now, int targetFrameRate) {
    const int fps = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (!started_) {  // the schedule starts at the end of the first frame
        started_ = true;
        next_ = now;
        return Clock::duration::zero();
    }
    next_ += period;
    if (next_ > now) return next_ - now;
    if (now - next_ > period) next_ = now;  // far behind: start again from now instead of catching up
    return Clock::duration::zero();
}

void FramePacer::Wait(int targetFrameRate) {
    const auto rest = Remainder(Clock::now(), targetFrameRate);
    if (rest > Clock::duration::zero()) std::this_thread::sleep_for(rest);
}

}  // namespace qf
