#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace vantor {

// A file a run makes, written under a temporary name in its own folder and put in place by a
// rename only once the whole run has succeeded: a run that fails, or is stopped, leaves the file
// that was there as it was, and the temporary goes with this object. Making the temporary at the
// start is also the check that the folder is there and takes files, before any work is done.
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path target) : target_(std::move(target)) {}
    ~OutputFile() { discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes the temporary (empty, never over anything); false with why (without the name).
    bool open(std::string& why);
    const std::filesystem::path& target() const { return target_; }
    // Where the writer writes until commit().
    const std::filesystem::path& temporary() const { return temporary_; }
    // Flushes the temporary to disk and renames it over the target; false with why.
    bool commit(std::string& why);
    // Removes the temporary, if it is still there.
    void discard();

private:
    std::filesystem::path target_, temporary_;
};

// Writes `bytes` as the whole of `file` (made or emptied), every write and the close checked: a
// full disk is an error here, not a short file. False with why (without the name).
bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& why);

}  // namespace vantor
