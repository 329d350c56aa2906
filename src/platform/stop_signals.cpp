#include "platform/stop_signals.h"

#include <csignal>
#include <iterator>

namespace vantor {

namespace {

volatile std::sig_atomic_t caught = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];

extern "C" void noteStop(int signal) { caught = signal; }

}  // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for a child or a pipe returns at once, to look at the flag.
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
}

bool StopSignals::requested() { return caught != 0; }

void StopSignals::endByTheSignal() {
    const int signal = caught;
    if (!signal) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace vantor
