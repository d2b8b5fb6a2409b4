#pragma once
// The single-instance message between a later copy and the first one: a data word and a
// UTF-8 text (the working folder, then the arguments, joined by "|"), over a Unix socket.
// Wire form: the data word and the text's length (each 4 bytes, little-endian), the text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace fw::single_instance {

inline constexpr uint32_t data_word = 1542;
inline constexpr std::size_t max_text_bytes = 1 << 20;

struct Message {
    uint32_t data_word = 0;
    std::string text;
};

struct SecondLaunch {
    std::vector<std::string> args;
    std::string cwd;
};

std::string encode(const Message& message);
/// None when the bytes are not exactly one message.
std::optional<Message> decode(std::string_view bytes);
/// The working folder first, then the arguments.
std::string join_launch(const std::string& cwd, const std::vector<std::string>& args);
/// What the first copy acts on: a message from the same user with the data word 1542.
std::optional<SecondLaunch> accept(uid_t peer, uid_t own, std::string_view bytes);

/// The lock file and socket names: the identifier + "-sim" and + "-sic".
std::string lock_name(const std::string& identifier);
std::string socket_name(const std::string& identifier);

}  // namespace fw::single_instance
