#pragma once
// Reading a whole file back in a test.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fw::testing {

inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace fw::testing
