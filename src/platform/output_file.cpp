/*
 * Replaces a file in one step, so the old content stays until the new is complete. open() settles
 * the real target and makes an empty temporary beside it, the caller fills that by name, and
 * commit() syncs it and renames it into place. A non-empty temporary_ means there is a file to
 * commit or discard. writeWholeFile stands apart and writes straight into the file it is given.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/input_file.h"

namespace vantor {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to run before another system call, such as a close, can change it.
std::string because(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

// The folder a file lands in, named as a message names it.
fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

}  // namespace

bool OutputFile::open(std::string& why) {
    discard();
    std::error_code ec;
    // A link is written through: what it names is replaced, and the link stays.
    if (fs::is_symlink(fs::symlink_status(target_, ec)))
        if (fs::path real = fs::weakly_canonical(target_, ec); !ec) target_ = std::move(real);
    if (std::string kind = notAFile(target_); !kind.empty()) return why = "is " + kind + ", not a file", false;
    const fs::path folder = folderOf(target_);
    if (!fs::is_directory(folder, ec)) return why = "cannot be written: no folder " + folder.string(), false;
    // A name of our own beside the target (O_EXCL: never a file someone else has, nor a link).
    for (int n = 0; n < 100; ++n) {
        fs::path name = target_;
        // Staying in the target's folder keeps the later rename within one file system. For
        // process 41 and target out.txt the first try is out.txt.part-41-0; a name already taken
        // moves on to -1, any other error ends the search.
        name += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(n);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return why = because("cannot be written"), false;
        ::close(fd);
        temporary_ = std::move(name);
        return true;
    }
    return why = "cannot be written: no free temporary name beside it", false;
}

bool OutputFile::commit(std::string& why) {
    if (temporary_.empty()) return why = "cannot be written: it was never opened", false;
    int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    // fsync flushes the file's data whichever descriptor wrote it, so a read-only one will do. It
    // must come before the rename, or a crash could leave the target's name on incomplete data.
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced) why = because("cannot be written");
    if (fd >= 0) ::close(fd);
    if (synced && ::rename(temporary_.c_str(), target_.c_str()) != 0) synced = false, why = because("cannot be written");
    if (!synced) return discard(), false;
    temporary_.clear();
    // Syncing the folder makes the rename itself last through a power cut. The new file is already
    // in place, so the result does not depend on this.
    if (int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool writeWholeFile(const fs::path& file, std::string_view bytes, std::string& why) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return why = because("cannot be written"), false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // A write may take fewer bytes than asked: of 10 it may take 6, and the next round then
        // offers the other 4.
        done += static_cast<std::size_t>(n);
    }
    if (done < bytes.size()) why = because("cannot be written");
    // Closing can report a write error that was delayed until then. An earlier write error keeps
    // its own message.
    const bool closed = ::close(fd) == 0;
    if (done == bytes.size() && !closed) why = because("cannot be written");
    return done == bytes.size() && closed;
}

void OutputFile::discard() {
    if (temporary_.empty()) return;
    ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace vantor
