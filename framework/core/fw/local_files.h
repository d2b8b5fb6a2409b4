#pragma once
// Which local files the pages may read through the local-file scheme.
#include <filesystem>
#include <string>
#include <vector>

namespace fw {

/// The files of `scope` under `folder` (the application's local data folder): an entry is
/// a file's path relative to the folder, or a folder's ending in "/", which admits every
/// file under it. Everything else in the data folder (the web views' storage) stays out.
class LocalFileScope {
public:
    LocalFileScope(std::filesystem::path folder, std::vector<std::string> scope);

    enum class Answer { serve, forbidden, not_found };
    struct Verdict {
        Answer answer;
        std::filesystem::path file;  ///< with serve: the file itself, links resolved
    };
    /// The verdict on an absolute path that a page asks for: forbidden outside the scope
    /// (a relative path, "." or "..", a link leading out), not found for anything in it
    /// that is not a regular file.
    Verdict judge(const std::string& requested) const;

private:
    std::filesystem::path folder_;
    std::vector<std::string> scope_;
};

}  // namespace fw
