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

/// Replaces `file` atomically with `text`. Failure on any error.
void write_file_atomically(const std::filesystem::path& file, const std::string& text);

}  // namespace fw
