// The scope of the local-file scheme, judged on the file as the system finds it (links
// resolved), so that no path spelling or link reaches outside it.
#include "fw/local_files.h"

#include <algorithm>
#include <system_error>

namespace fw {

namespace {

namespace fs = std::filesystem;

/// True when `path` is `root` or lies below it (both without links).
bool lies_within(const fs::path& path, const fs::path& root) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

bool admits(const fs::path& folder, const std::string& entry, const fs::path& file) {
    const bool whole_folder = entry.ends_with('/');
    std::error_code error;
    const fs::path admitted = fs::weakly_canonical(
        folder / (whole_folder ? fs::path(entry).parent_path() : fs::path(entry)), error);
    if (error) return false;
    return whole_folder ? file != admitted && lies_within(file, admitted) : file == admitted;
}

}  // namespace

LocalFileScope::LocalFileScope(fs::path folder, std::vector<std::string> scope)
    : folder_(std::move(folder)), scope_(std::move(scope)) {}

LocalFileScope::Verdict LocalFileScope::judge(const std::string& requested) const {
    const fs::path path(requested);
    if (!path.is_absolute() || path.lexically_normal() != path) return {Answer::forbidden, {}};
    std::error_code error;
    const fs::path file = fs::weakly_canonical(path, error);
    const bool in_scope = !error &&
                          std::any_of(scope_.begin(), scope_.end(), [&](const std::string& entry) {
                              return admits(folder_, entry, file);
                          });
    if (!in_scope) return {Answer::forbidden, {}};
    if (!fs::is_regular_file(file, error)) return {Answer::not_found, {}};
    return {Answer::serve, file};
}

}  // namespace fw
