/*
 * Blocks the stop signals, then waits for one of them on its own thread; the destructor wakes that
 * thread and joins it.
 */
#include "server/stop_on_signal.h"

#include <pthread.h>
#include <signal.h>

namespace server {
namespace {

// SIGUSR1 only wakes the waiter when the program ends by itself.
sigset_t stop_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1);
    return set;
}

}  // namespace

StopOnSignal::StopOnSignal(std::function<void()> stop) {
    sigset_t set = stop_signals();
    // Must come before the thread starts: the waiter inherits this mask, and sigwait needs its
    // signals blocked.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    waiter_ = std::thread([set, stop = std::move(stop)] {
        int signal = 0;
        if (sigwait(&set, &signal) == 0 && signal != SIGUSR1) stop();
    });
}

StopOnSignal::~StopOnSignal() {
    pthread_kill(waiter_.native_handle(), SIGUSR1);
    waiter_.join();
}

}  // namespace server
