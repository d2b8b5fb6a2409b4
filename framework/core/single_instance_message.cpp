// Encoding, decoding and accepting the single-instance message.
#include "fw/single_instance.h"

namespace fw::single_instance {

namespace {

// Defines the message that a later launch sends to the running copy, and the checks made on
// receipt. It consists of a 4-byte data word and a 4-byte text length, both lowest byte first,
// then the text: the working folder and the arguments joined by bars. The sender uses join_launch
// and encode, the receiver accept, which decodes and splits again, so both sides must change
// together.
void put_u32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

uint32_t get_u32(std::string_view bytes) {
    uint32_t value = 0;
    // Starts at the highest byte: 04 03 02 01 gives 0x01020304. The cast to unsigned char keeps
    // bytes from 0x80 up from being sign-extended into the result.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

std::string encode(const Message& message) {
    std::string out;
    put_u32(out, message.data_word);
    put_u32(out, static_cast<uint32_t>(message.text.size()));
    return out + message.text;
}

std::optional<Message> decode(std::string_view bytes) {
    if (bytes.size() < 8) return std::nullopt;
    uint32_t length = get_u32(bytes.substr(4, 4));
    // The size has to match exactly: a length of 5 needs 13 bytes, so a cut-off message and one
    // with extra bytes are both refused.
    if (length > max_text_bytes || bytes.size() != 8 + std::size_t{length}) return std::nullopt;
    return Message{get_u32(bytes.substr(0, 4)), std::string(bytes.substr(8))};
}

std::string join_launch(const std::string& cwd, const std::vector<std::string>& args) {
    std::string text = cwd;
    // The folder "/tmp" with the arguments "a" and "b" becomes "/tmp|a|b".
    for (const auto& arg : args) text += "|" + arg;
    return text;
}

std::optional<SecondLaunch> accept(uid_t peer, uid_t own, std::string_view bytes) {
    // A peer running as another user is refused before its bytes are looked at.
    if (peer != own) return std::nullopt;
    auto message = decode(bytes);
    if (!message || message->data_word != data_word) return std::nullopt;
    SecondLaunch launch;
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        auto bar = message->text.find('|', start);
        // npos as the count takes the rest of the text, which is the last piece.
        std::string piece = message->text.substr(start, bar == std::string::npos ? bar : bar - start);
        if (first)
            launch.cwd = std::move(piece);
        else
            launch.args.push_back(std::move(piece));
        first = false;
        // Tested after the piece is stored, so empty text still gives a launch with an empty
        // folder and no arguments, and "/tmp|" gives one empty argument.
        if (bar == std::string::npos) return launch;
        start = bar + 1;
    }
}

std::string lock_name(const std::string& identifier) { return identifier + "-sim"; }

std::string socket_name(const std::string& identifier) { return identifier + "-sic"; }

}  // namespace fw::single_instance
