#pragma once
// Replacing the program's executable with a verified package.
#include <filesystem>
#include <string>

namespace fw {

/// The running program's executable file.
std::filesystem::path current_executable();

/// Writes `content` beside `executable` and renames it over, so the executable is either
/// the old or the new one. A Failure (nothing replaced) when the user may not write there.
void replace_executable(const std::filesystem::path& executable, const std::string& content);

}  // namespace fw
