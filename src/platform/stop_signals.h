#pragma once

namespace vantor {

// SIGINT and SIGTERM (and SIGHUP) during a run that makes files: instead of ending the process
// where it stands, which would leave temporary files, a scratch folder and a running encoder
// behind, the signal is noted and the work stops at its next step, cleans up, and the process
// then ends by the same signal, so whoever sent it sees it obeyed.
class StopSignals {
public:
    StopSignals();   // catches them from now on
    ~StopSignals();  // as they were before
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether a stop was asked for (at any time, from anywhere in the process).
    static bool requested();
    // Ends the process by the signal that asked for the stop, if one did; returns otherwise.
    void endByTheSignal();
};

}  // namespace vantor
