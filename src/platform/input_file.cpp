#include "platform/input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string byteSize(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string notAFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";
    return kindOf(st.st_mode);
}

bool readInputFile(const std::filesystem::path& file, std::uintmax_t limit, std::string& text, std::string& why) {
    // Non-blocking, so that a FIFO opens at once and is then refused; fstat looks at what was
    // opened, not at what the name meant a moment before.
    Fd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.fd < 0) return why = std::string("cannot be read (") + std::strerror(errno) + ")", false;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return why = std::string("cannot be read (") + std::strerror(errno) + ")", false;
    if (std::string kind = kindOf(st.st_mode); !kind.empty()) return why = "is " + kind + ", not a file", false;
    if (static_cast<std::uintmax_t>(st.st_size) > limit)
        return why = "is larger than the limit of " + byteSize(limit), false;
    // The text is read straight into its place, with room past its end for a parser that reads
    // in blocks; only a file that grew since fstat goes through the buffer.
    const auto expected = static_cast<std::size_t>(st.st_size);
    text.clear();
    text.reserve(expected + kInputPadding);
    text.resize(expected);
    std::size_t got = 0;
    char buffer[65536];
    for (;;) {
        const bool inPlace = got < expected;
        ssize_t n = inPlace ? ::read(f.fd, text.data() + got, expected - got) : ::read(f.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return why = std::string("cannot be read (") + std::strerror(errno) + ")", false;
        if (n == 0) break;
        if (inPlace) {
            got += static_cast<std::size_t>(n);
            continue;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        got = text.size();
        if (got > limit) return why = "is larger than the limit of " + byteSize(limit), false;  // it grew
    }
    text.resize(got);  // it shrank
    return true;
}

}  // namespace vantor
