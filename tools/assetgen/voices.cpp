/*
 * Makes spoken clips, with optional tones laid over them, from manifest entries. readVoice checks
 * an entry and builds a VoiceSpec, speakAll runs espeak-ng processes side by side to speak the
 * words into scratch files, and finishVoice levels one spoken file, mixes in its notes and writes
 * the result. Finishing a clip therefore has to wait until its speech has been written.
 */
#include "voices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <map>

#include "levels.h"

extern char** environ;

namespace assetgen {

namespace {

std::optional<ScoreNote> readNote(const nlohmann::json& j, std::string& why) {
    // The order of these tests matters: the value may be read only once it is known to exist and
    // to be a number.
    if (!j.is_object() || !j.contains("at") || !j["at"].is_number() || j["at"].get<double>() < 0 || j["at"].get<double>() > 60)
        return why = "a note of a score is a tone with \"at\": seconds from the clip's start, 0 to 60", std::nullopt;
    // readToneSegment refuses keys it does not know, so "at" is taken out of a copy before the
    // rest is read as a tone.
    nlohmann::json tone = j;
    tone.erase("at");
    auto segment = readToneSegment(tone, why);
    if (!segment) return std::nullopt;
    return ScoreNote{j["at"].get<double>(), *segment};
}

}  // namespace

std::optional<VoiceSpec> readVoice(const nlohmann::json& entry, std::string& why) {
    VoiceSpec v;
    // A key whose value fails its test falls through to the final error, as an unknown key does.
    // Voice names with blanks or slashes are refused, so a name cannot be a path.
    for (auto& [key, value] : entry.items()) {
        if (key == "score" && value.is_array()) {
            for (auto& n : value)
                if (auto note = readNote(n, why)) v.score.push_back(*note);
                else return std::nullopt;
        } else if (key == "say" && value.is_string() && !value.get<std::string>().empty()) v.say = value.get<std::string>();
        else if (key == "voice" && value.is_string() && !value.get<std::string>().empty() &&
                 value.get<std::string>().find_first_of(" /\\") == std::string::npos)
            v.voice = value.get<std::string>();
        else if (key == "speed" && value.is_number_integer() && value.get<int>() >= 80 && value.get<int>() <= 450) v.speed = value.get<int>();
        else if (key == "pitch" && value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() <= 99) v.pitch = value.get<int>();
        else return why = "voice key \"" + key + "\" is unknown or bad (say: words, voice: a name, speed 80-450, pitch 0-99, score: a list of notes)", std::nullopt;
    }
    // Checked after the loop because the keys may come in any order; the other keys may be absent
    // and keep their defaults.
    if (v.say.empty()) return why = "\"say\" holds the words to speak", std::nullopt;
    return v;
}

namespace {

// Starts espeak-ng on one job; the words go through a file, never the command line's options.
pid_t startSpeaking(const VoiceJob& job, const std::filesystem::path& textFile, const std::filesystem::path& wavFile) {
    std::string speed = std::to_string(job.spec.speed), pitch = std::to_string(job.spec.pitch);
    std::string text = textFile.string(), wav = wavFile.string();
    std::vector<std::string> args{"espeak-ng", "-b", "1", "-v", job.spec.voice, "-s", speed, "-p", pitch, "-w", wav, "-f", text};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go out of scope before the
    // spawn; the list must end in a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number on failure; callers see -1 instead.
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

}  // namespace

// The result has one entry per job in the same order, empty for success. `parallel` must be at
// least 1, since a job starts only while fewer than that are running.
std::vector<std::string> speakAll(const std::vector<VoiceJob>& jobs, const std::filesystem::path& scratch, int parallel) {
    std::vector<std::string> why(jobs.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    auto scratchFor = [&](std::size_t i, const char* ext) { return scratch / ("voice-" + std::to_string(i) + ext); };
    auto finish = [&](pid_t pid, int status) {
        std::size_t i = running.at(pid);
        running.erase(pid);
        std::error_code ec;
        // The exit code means something only after a normal exit. A zero code is not enough: the
        // sound file must exist as well.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::filesystem::exists(scratchFor(i, ".wav"), ec))
            why[i] = "espeak-ng failed (voice " + jobs[i].spec.voice + ")";
        std::filesystem::remove(scratchFor(i, ".txt"), ec);
    };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            std::size_t i = next++;
            // The temporary stream closes at the end of this statement, so the words are on disk
            // before espeak-ng opens the file.
            std::ofstream(scratchFor(i, ".txt"), std::ios::binary) << jobs[i].spec.say;
            pid_t pid = startSpeaking(jobs[i], scratchFor(i, ".txt"), scratchFor(i, ".wav"));
            if (pid < 0) why[i] = "espeak-ng cannot be started (is it installed?)";
            else running[pid] = i;
        }
        // Failed starts do not count as running, so if espeak-ng is missing the inner loop goes
        // through all the jobs and there is no child to wait for.
        if (running.empty()) continue;
        int status = 0;
        // This takes whichever child ends first, including one started elsewhere in the process;
        // the lookup below ignores those.
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) break;
        if (running.count(pid)) finish(pid, status);
    }
    return why;
}

bool finishVoice(const VoiceSpec& spec, const std::filesystem::path& spoken, const std::filesystem::path& out, std::string& why) {
    Samples clip;
    if (!readWav(spoken, clip, why)) return false;
    // Levelling comes before the notes are added, so they neither change the level of the speech
    // nor are scaled with it.
    normalise(clip, kVoiceLevelDb, kVoiceCeilingDb);
    for (const ScoreNote& note : spec.score) {
        // Tones are made at the clip's own rate so the samples line up: at 22050 a note at 2.5 s
        // starts at sample 55125. A note that runs past the end lengthens the clip with silence
        // first.
        std::vector<float> tone = synthesize({note.tone}, clip.rate);
        auto at = static_cast<std::size_t>(std::llround(note.at * clip.rate));
        if (clip.data.size() < at + tone.size()) clip.data.resize(at + tone.size(), 0.0f);
        for (std::size_t i = 0; i < tone.size(); ++i) clip.data[at + i] += tone[i];
    }
    return writeWav(clip.data, clip.rate, out, why);
}

}  // namespace assetgen
