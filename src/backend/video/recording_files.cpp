/*
 * Makes new files without ever taking over an existing one. Both makers walk the same numbered
 * names and let an exclusive create decide, since a separate check for existence could be outrun
 * by another program. saveNewFile() fills its file and reports why it failed; reserveName() leaves
 * an empty file that holds the name for a later writer.
 */
#include "backend/video/recording_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/user_folders.h"

namespace vantor {

namespace {

std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d_%H-%M-%S", &local);
    return buffer;
}

// The first try has no number: "a.mp4", then "a-2.mp4" for n = 2.
std::filesystem::path numbered(const std::filesystem::path& folder, const std::string& stem, const std::string& extension, int n) {
    return folder / (n == 1 ? stem + extension : stem + "-" + std::to_string(n) + extension);
}

}  // namespace

std::filesystem::path recordingsFolder() {
    std::string note;
    std::filesystem::path base = dataHome(note);
    // An empty base must stay empty, or the result would be a path relative to the working folder.
    return base.empty() ? base : base / "vantor-sim" / "recordings";
}

std::optional<std::filesystem::path> saveNewFile(const std::filesystem::path& folder, const std::string& extension,
                                                 const std::string& text, std::string& why) {
    if (folder.empty()) {
        // dataHome() is asked again only for its note, which recordingsFolder() drops.
        std::string note;
        dataHome(note);
        return why = "no folder for recordings (" + note + ")", std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return why = folder.string() + ": " + ec.message(), std::nullopt;
    std::string stem = "vantor-" + localStamp();
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path file = numbered(folder, stem, extension, n);
        // O_EXCL: the name is ours only if nothing had it, not even a file made a moment ago.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return why = file.string() + ": " + std::strerror(errno), std::nullopt;
        const char* p = text.data();
        std::size_t left = text.size();
        // write() may take only part of the text or be interrupted by a signal, so it goes on from
        // where it stopped; bytes still left after the loop mean failure.
        while (left > 0) {
            ssize_t written = ::write(fd, p, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            p += written;
            left -= static_cast<std::size_t>(written);
        }
        bool ok = left == 0 && ::fsync(fd) == 0;
        // close() comes first in the condition so that it runs even when the writing failed.
        ok = ::close(fd) == 0 && ok;
        if (!ok) return why = file.string() + ": cannot be written", std::nullopt;
        return file;
    }
    return why = folder.string() + ": no free name for " + stem, std::nullopt;
}

std::optional<std::filesystem::path> reserveName(const std::filesystem::path& folder, const std::string& stem,
                                                 const std::string& extension) {
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path file = numbered(folder, stem, extension, n);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return file;
        }
        // Only a taken name is worth another number; other errors, such as a missing folder, end
        // the search.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace vantor
