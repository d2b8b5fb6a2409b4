// Reading accelerator texts: modifiers and one key, joined by "+".
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "fw/failure.h"
#include "fw/shortcuts.h"

namespace fw {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Strips spaces and tabs at both ends; a blank text gives an empty one, which parse_accelerator
// later refuses as a key.
std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Matches in any letter case. "CommandOrControl" means Ctrl here, while "Command" alone means
// Meta.
std::optional<uint32_t> modifier_of(const std::string& token) {
    static const std::map<std::string, uint32_t> names{
        {"ctrl", Accelerator::Ctrl},
        {"control", Accelerator::Ctrl},
        {"commandorcontrol", Accelerator::Ctrl},
        {"cmdorctrl", Accelerator::Ctrl},
        {"alt", Accelerator::Alt},
        {"option", Accelerator::Alt},
        {"shift", Accelerator::Shift},
        {"meta", Accelerator::Meta},
        {"super", Accelerator::Meta},
        {"cmd", Accelerator::Meta},
        {"command", Accelerator::Meta},
    };
    auto found = names.find(lower(token));
    if (found == names.end()) return std::nullopt;
    return found->second;
}

/// Key names as a page's KeyboardEvent.key or .code gives them, lower-cased, to their
/// canonical names.
const std::map<std::string, std::string>& named_keys() {
    // Keys here must be lower-case, since key_of lowers the token before the search. Several
    // spellings share one canonical name, so "Esc" and "Escape" give equal chords.
    static const std::map<std::string, std::string> names{
        {"space", "Space"},
        {" ", "Space"},
        {"up", "Up"},
        {"arrowup", "Up"},
        {"down", "Down"},
        {"arrowdown", "Down"},
        {"left", "Left"},
        {"arrowleft", "Left"},
        {"right", "Right"},
        {"arrowright", "Right"},
        {"enter", "Enter"},
        {"return", "Enter"},
        {"numpadenter", "Enter"},
        {"tab", "Tab"},
        {"escape", "Escape"},
        {"esc", "Escape"},
        {"backspace", "Backspace"},
        {"delete", "Delete"},
        {"del", "Delete"},
        {"insert", "Insert"},
        {"home", "Home"},
        {"end", "End"},
        {"pageup", "PageUp"},
        {"pagedown", "PageDown"},
        {"-", "Minus"},
        {"minus", "Minus"},
        {"=", "Equal"},
        {"equal", "Equal"},
        {",", "Comma"},
        {"comma", "Comma"},
        {".", "Period"},
        {"period", "Period"},
        {"/", "Slash"},
        {"slash", "Slash"},
        {";", "Semicolon"},
        {"semicolon", "Semicolon"},
        {"'", "Quote"},
        {"quote", "Quote"},
        {"[", "BracketLeft"},
        {"bracketleft", "BracketLeft"},
        {"]", "BracketRight"},
        {"bracketright", "BracketRight"},
        {"\\", "Backslash"},
        {"backslash", "Backslash"},
        {"`", "Backquote"},
        {"backquote", "Backquote"},
    };
    return names;
}

// Expects a lower-cased token and accepts f1 to f24: "f12" gives "F12", while "f0", "f05" and
// "f25" give nothing. A lone "f" is too short and stays a letter key.
std::optional<std::string> function_key(const std::string& token) {
    if (token.size() < 2 || token.size() > 3 || token[0] != 'f') return std::nullopt;
    if (!std::all_of(token.begin() + 1, token.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    // At most two characters are left and both are digits, so std::stoi can neither throw nor
    // overflow.
    int number = std::stoi(token.substr(1));
    if (number < 1 || number > 24 || token[1] == '0') return std::nullopt;
    return "F" + std::to_string(number);
}

// Tries the forms from the narrowest to the table: one letter or digit, the code forms, function
// keys, then named keys. "KeyA" is lowered to "keya", cut to "a" and read again as "A"; "Digit1"
// gives "1". Single punctuation marks fall through to the table, so "-" becomes "Minus".
std::optional<std::string> key_of(const std::string& token) {
    std::string name = lower(token);
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    // KeyboardEvent.code forms: "KeyA", "Digit1".
    if (name.size() == 4 && name.starts_with("key") && std::isalpha(static_cast<unsigned char>(name[3])))
        return key_of(name.substr(3));
    if (name.size() == 6 && name.starts_with("digit") &&
        std::isdigit(static_cast<unsigned char>(name[5])))
        return name.substr(5);
    if (auto f = function_key(name)) return f;
    auto found = named_keys().find(name);
    if (found != named_keys().end()) return found->second;
    return std::nullopt;
}

// A plus sign is always a separator, and empty pieces are kept: "Ctrl+" gives "Ctrl" and "". The
// empty piece is neither a modifier nor a key, so the parser refuses such a text instead of
// ignoring the stray sign.
std::vector<std::string> tokens_of(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (;;) {
        auto bar = text.find('+', start);
        tokens.push_back(trimmed(text.substr(start, bar == std::string::npos ? bar : bar - start)));
        if (bar == std::string::npos) return tokens;
        start = bar + 1;
    }
}

}  // namespace

// Modifiers may come in any order, even after the key, and repeats merge in the bit mask.
// "ctrl+Shift+a" sets Ctrl and Shift and the key "A"; "F5" alone is a valid chord with no
// modifiers.
Accelerator parse_accelerator(const std::string& text) {
    Accelerator chord;
    bool has_key = false;
    for (const auto& token : tokens_of(text)) {
        if (auto modifier = modifier_of(token)) {
            chord.modifiers |= *modifier;
            continue;
        }
        auto key = key_of(token);
        // A second key is refused as well as an unknown one, so "A+B" fails. The next line reads
        // the key unchecked and relies on fail() not returning.
        if (!key || has_key) fail("cannot read the shortcut \"" + text + "\"");
        chord.key = *key;
        has_key = true;
    }
    if (!has_key) fail("cannot read the shortcut \"" + text + "\": it has no key");
    return chord;
}

}  // namespace fw
