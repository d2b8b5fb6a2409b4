// The JSON key-value store, with files replaced atomically.
#include "fw/json_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "fw/failure.h"
#include "fw/json_text.h"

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

/// The permissions of the file being replaced, or rw-r--r-- for a new one. The owner may
/// always read and write what we write: a file we could not read back would lose every
/// change at the next start.
mode_t mode_for(const std::filesystem::path& file) {
    struct stat existing {};
    return ::stat(file.c_str(), &existing) == 0 ? ((existing.st_mode & 0777) | S_IRUSR | S_IWUSR) : 0644;
}

/// The temporary file of a save: "." + the file's name + "." + six characters of mkstemp.
std::string temporary_prefix(const std::filesystem::path& file) {
    return "." + file.filename().string() + ".";
}

bool is_temporary_of(const std::filesystem::path& candidate, const std::string& prefix) {
    const std::string name = candidate.filename().string();
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::filesystem::path folder_of(const std::filesystem::path& file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

}  // namespace

void write_file_atomically(const std::filesystem::path& file, const std::string& text) {
    const auto folder = folder_of(file);
    std::string temp = (folder / (temporary_prefix(file) + "XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) fail_with_errno("cannot create a temporary file for", file);
    bool written = ::fchmod(fd, mode_for(file)) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
    int saved = errno;
    bool closed = ::close(fd) == 0;
    if (written && !closed) saved = errno;
    if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
        if (written && closed) saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        fail_with_errno("cannot write", file);
    }
    sync_folder(folder);
}

JsonStore::JsonStore(std::filesystem::path file, Json defaults)
    : file_(std::move(file)),
      defaults_(defaults.is_object() ? std::move(defaults) : Json::object()),
      table_(defaults_) {}

bool JsonStore::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    auto read = parse_json(text.view());
    if (!read || !read->is_object()) return false;
    for (auto& [key, value] : read->items()) table_[key] = std::move(value);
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

std::optional<std::filesystem::path> JsonStore::keep_aside() const {
    struct stat existing {};
    if (::lstat(file_.c_str(), &existing) != 0) return std::nullopt;  // an earlier copy stays
    auto copy = file_;
    copy += ".corrupt";
    ::unlink(copy.c_str());  // one copy: the latest unreadable file
    // A second link keeps the bytes without reading them (the file may be unreadable) and
    // leaves the file in place, so the save that replaces it keeps its permissions.
    if (::link(file_.c_str(), copy.c_str()) == 0) return copy;
    if (::rename(file_.c_str(), copy.c_str()) != 0) fail_with_errno("cannot keep a copy of", file_);
    return copy;
}

void JsonStore::remove_stale_temporaries() const {
    std::error_code error;
    const std::string prefix = temporary_prefix(file_);
    for (const auto& entry : std::filesystem::directory_iterator(folder_of(file_), error)) {
        if (is_temporary_of(entry.path(), prefix) && entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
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
