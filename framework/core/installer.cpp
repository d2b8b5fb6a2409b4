// Atomic replacement: a new file in the same folder (same file system), then rename(2).
#include "fw/installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fw/failure.h"

namespace fw {

namespace {

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

// One write may take only a part: of 10000 bytes it may accept 4096, and the next round then
// starts at offset 4096 with 5904 left. A call interrupted before any byte went out (EINTR) is
// repeated.
void write_all(int fd, const std::string& content, const std::string& path) {
    std::size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(system_error("writing " + path + " failed"));
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::filesystem::path current_executable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) fail("the program's executable could not be found: " + error.message());
    // A replaced executable is shown as "PATH (deleted)": the path now holds the new one.
    std::string text = path.string();
    constexpr std::string_view deleted = " (deleted)";
    if (text.ends_with(deleted)) text.resize(text.size() - deleted.size());
    return text;
}

// The new file is written, given the old one's mode and flushed before the rename, so the path
// names either the old file or the complete new one. A running program keeps the old file's
// contents.
void replace_executable(const std::filesystem::path& executable, const std::string& content) {
    struct stat old_file {};
    if (::stat(executable.c_str(), &old_file) != 0)
        fail(system_error("cannot install over " + executable.string()));
    auto folder = executable.parent_path().empty() ? std::filesystem::path(".")
                                                   : executable.parent_path();
    // The rename itself needs write access to the folder only; asking for it on the file too keeps
    // a write-protected executable from being replaced.
    if (::access(folder.c_str(), W_OK) != 0 || ::access(executable.c_str(), W_OK) != 0)
        fail("cannot install the update: " + executable.string() + " may not be replaced by this user");
    std::string temp = (folder / ("." + executable.filename().string() + ".update-XXXXXX")).string();
    // mkstemp puts the name it chose over the X's in temp and creates the file with mode 0600,
    // hence the fchmod below.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) fail(system_error("cannot install the update beside " + executable.string()));
    try {
        write_all(fd, content, temp);
        if (::fchmod(fd, old_file.st_mode & 07777) != 0 || ::fsync(fd) != 0)
            fail(system_error("preparing " + temp + " failed"));
        ::close(fd);
        // Marks the descriptor as closed, so the handler below does not close it a second time
        // when the rename fails.
        fd = -1;
        if (::rename(temp.c_str(), executable.c_str()) != 0)
            fail(system_error("replacing " + executable.string() + " failed"));
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
}

}  // namespace fw
