#pragma once
// A JSON key-value store bound to one file, with defaults.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace fw {

class JsonStore {
public:
    using Json = nlohmann::ordered_json;

    /// Binds to `file`; the table starts as a copy of `defaults` (an object).
    JsonStore(std::filesystem::path file, Json defaults = Json::object());

    /// Merges the file's top-level members into the table. False (table unchanged) when
    /// the file cannot be read or its text is not a JSON object.
    bool load();
    /// Writes the table as compact JSON, creating the folder as needed. The file is
    /// replaced atomically (a temporary file in the same folder, then a rename), so a
    /// failed write leaves the previous file whole. Failure on any error.
    void save() const;
    /// Keeps the file as it stands beside itself, as `<file>.corrupt` (replacing an earlier
    /// copy), before a save replaces it; that path, or none when there is no file. Failure
    /// when no copy can be kept.
    std::optional<std::filesystem::path> keep_aside() const;
    /// Removes the temporary files that interrupted saves of this file left in its folder.
    void remove_stale_temporaries() const;
    /// The table becomes an exact copy of the defaults.
    void reset();

    void set(const std::string& key, Json value);
    std::optional<Json> get(const std::string& key) const;
    bool has(const std::string& key) const;
    /// The table, an object.
    const Json& entries() const { return table_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    Json defaults_;
    Json table_;
};

/// Replaces `file` atomically with `text`, keeping the replaced file's permissions and
/// adding read and write for its owner. Failure on any error.
void write_file_atomically(const std::filesystem::path& file, const std::string& text);

}  // namespace fw
