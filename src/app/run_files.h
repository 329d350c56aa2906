#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "backend/headless/script.h"
#include "platform/output_file.h"

namespace vantor {

// Every file a headless run reads and every file it writes, known from the command line and the
// script before anything is opened. No output may land on an input (a script sent as a bug
// report must not be able to wipe a file), on the asset pack, or on another output; each output
// is written under a temporary name beside it, made at the start (so a missing or closed folder
// is found before the work), and renamed into place only when the run has succeeded.
class RunFiles {
public:
    // Why a run is refused, or an output failed: one line for stderr, without the program's
    // name, and the exit status (2 for an option, 4 for a script line, 5 for the video).
    struct Refusal {
        int status;
        std::string message;
    };
    // One file the run writes.
    struct Output {
        std::string option;  // "--trace", "--render-audio", "--record", "screenshot"
        std::filesystem::path path;
        int line = 0;        // the script line of a screenshot
        std::string noun;    // what it holds, for messages: "the trace", ...
    };

    RunFiles(const Options& options, std::filesystem::path settings, const std::vector<ScriptEvent>& script);
    ~RunFiles();

    // The first output that would overwrite a file the run reads, another output, or a folder.
    std::optional<Refusal> clash() const;
    // Makes every output's temporary; the first that cannot be made refuses the run.
    std::optional<Refusal> open();
    // Where the writer of an output writes (the temporary, once open).
    std::filesystem::path writeTo(const std::filesystem::path& output) const;
    // Puts the outputs in place: all of them, or only the trace (a run that ended at a failing
    // script line keeps its trace up to there, and nothing else).
    std::optional<Refusal> commit(bool traceOnly);
    // Removes every temporary: the run was stopped.
    void discard() { files_.clear(); }

    const std::vector<Output>& outputs() const { return outputs_; }
    // The message for an output that cannot be made, or failed while it was written: the
    // option's own status (2; 5 for the video; 4 for a screenshot line).
    Refusal failed(const Output& output, const std::string& why) const;
    const Output* find(const std::filesystem::path& output) const;

private:
    struct Input {
        std::string what;
        std::filesystem::path path;
    };
    std::optional<std::string> landsOnAnother(const Output& output) const;
    const Options& options_;
    std::filesystem::path settings_;
    std::vector<Input> inputs_, folders_;
    std::vector<Output> outputs_;
    std::map<std::filesystem::path, std::unique_ptr<OutputFile>> files_;
};

}  // namespace vantor
