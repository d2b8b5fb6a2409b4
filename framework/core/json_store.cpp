// The JSON key-value store, with files replaced atomically.
#include "fw/json_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "fw/failure.h"

namespace fw {

namespace {

// Keeps a JSON object in memory as a key-value table and reads or writes it as a file. A store
// starts from its defaults, load lays the file's keys over the table, and set and reset change
// memory only until save is called. Saving goes through write_file_atomically, which fills a
// temporary file in the target's folder and renames it over the target, so a failure before the
// rename leaves the old file in place.
[[noreturn]] void fail_with_errno(const std::string& what, const std::filesystem::path& file) {
    fail(what + " " + file.string() + ": " + std::strerror(errno));
}

/// Writes all of `text` to `fd`; false on any error.
bool write_all(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

/// Makes the rename itself durable; a folder that cannot be synced is not an error.
void sync_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// The mode of the file being replaced, or rw-r--r-- for a new one.
mode_t mode_for(const std::filesystem::path& file) {
    struct stat existing {};
    return ::stat(file.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
}

}  // namespace

void write_file_atomically(const std::filesystem::path& file, const std::string& text) {
    auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) fail_with_errno("cannot create a temporary file for", file);
    // The chain stops at the first failing step, so no later step overwrites its errno. The sync
    // must come before the rename, or a crash could leave the new name on incomplete text.
    bool written = ::fchmod(fd, mode_for(file)) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
    int saved = errno;
    bool closed = ::close(fd) == 0;
    // A close error counts only when the earlier steps succeeded; otherwise the first error is the
    // one reported.
    if (written && !closed) saved = errno;
    if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
        if (written && closed) saved = errno;
        ::unlink(temp.c_str());
        // unlink can change errno, and the message is built from it, so the saved value is put
        // back.
        errno = saved;
        fail_with_errno("cannot write", file);
    }
    sync_folder(folder);
}

// Defaults that are not an object, such as an array, become an empty object, because the table is
// indexed by key. table_ copies defaults_ and not the moved-from parameter, which needs defaults_
// to be declared before table_ in the class.
JsonStore::JsonStore(std::filesystem::path file, Json defaults)
    : file_(std::move(file)), defaults_(defaults.is_object() ? std::move(defaults) : Json::object()),
      table_(defaults_) {}

bool JsonStore::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    Json read = Json::parse(text.str(), nullptr, false);
    // A file that is not a JSON object leaves the table as it was, since the merge starts only
    // after this check.
    if (read.is_discarded() || !read.is_object()) return false;
    // Merges top-level keys only: {"a":1,"b":2} in the table and {"b":3} in the file give
    // {"a":1,"b":3}. A nested object from the file replaces the old one whole, and keys absent
    // from the file stay.
    for (auto& [key, value] : read.items()) table_[key] = value;
    return true;
}

void JsonStore::save() const {
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    if (error) fail("cannot create the folder of " + file_.string() + ": " + error.message());
    // The replace handler substitutes U+FFFD for invalid UTF-8, where the strict default would
    // throw and nothing would be saved. An indent of -1 gives one compact line.
    write_file_atomically(file_, table_.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void JsonStore::reset() { table_ = defaults_; }

void JsonStore::set(const std::string& key, Json value) { table_[key] = std::move(value); }

std::optional<JsonStore::Json> JsonStore::get(const std::string& key) const {
    auto found = table_.find(key);
    // A missing key gives nullopt, while a key stored with null gives a Json null.
    if (found == table_.end()) return std::nullopt;
    return *found;
}

bool JsonStore::has(const std::string& key) const { return table_.contains(key); }

}  // namespace fw
