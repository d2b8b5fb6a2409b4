// Arbitrary text into every reader of outside text: the update feed, versions, the URL
// rule, the store file (and the hotkey rows in it), and, when it is JSON, the record readers
// and the argument reader. Every reading ends with a value or a refusal, never a crash, and
// what is read survives a write and a read again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "command/args.h"
#include "config/app_config.h"
#include "fw/config.h"
#include "fw/failure.h"
#include "fw/json_store.h"
#include "fw/json_text.h"
#include "fw/update_feed.h"
#include "hotkey/row_reader.h"
#include "records/context_menu.h"
#include "records/mouse_records.h"

namespace {

using namespace tavrel_desktop;

// Aborts by itself instead of using assert, so the checks also hold in builds with NDEBUG, and the
// fuzzer sees the abort as a failing input.
void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

template <class T> void check_reading(const records::Reading<T>& reading) {
    check(reading.ok() || !reading.reason().empty(), "a refusal without a reason");
}

// Goes through the written text, not just the value, so escaping and number formatting are tested
// too.
void check_items_round_trip(const std::vector<records::ContextMenuItem>& items) {
    const fw::Json written = fw::Json::parse(records::serialize_context_menu_items(items));
    const auto again = records::deserialize_context_menu_items(written);
    check(again.ok() && again.value() == items, "the written items read back differently");
}

void read_records(const fw::Json& value) {
    check(!records::describe_value(value).empty(), "an empty description");
    // Exact equality is right here: the text must carry enough digits to give the same double, and
    // JSON text cannot spell NaN, which would differ from itself.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        check(std::strtod(records::float_text(number).c_str(), nullptr) == number,
              "the float text reads back differently");
    }
    check_reading(records::deserialize_context_menu_item(value));
    check_reading(records::deserialize_mouse_skin_offset(value));
    const auto payload = records::deserialize_context_menu_payload(value);
    check_reading(payload);
    // Only an accepted payload has items to write back.
    if (payload.ok()) check_items_round_trip(payload.value().items);
}

template <class Kind> void read_as(const fw::Json& args, std::string_view key) {
    const auto reading = command::read_argument<Kind>("fuzz_command", args, key);
    check(reading.ok() || reading.reason().starts_with("invalid args `"), "a bare refusal");
}

void read_arguments(const fw::Json& args, std::string_view key) {
    using namespace command::kind;
    read_as<Flag>(args, key);
    read_as<Number>(args, key);
    read_as<U32>(args, key);
    read_as<Text>(args, key);
    read_as<TextInPlace>(args, key);
    read_as<Payload>(args, key);
    // The optional kinds take a path of their own: null or a missing key gives an empty value
    // instead of a refusal.
    read_as<Optional<Offset>>(args, key);
    read_as<Optional<Text>>(args, key);
    read_as<Optional<Hotkeys>>(args, key);
}

/// Runs a reader whose only allowed refusal is a Failure.
template <class Read> void refused_or_read(Read read) {
    try {
        read();
    } catch (const fw::Failure& failure) {
        check(*failure.what() != '\0', "a failure without a message");
    }
}

void read_feed_and_versions(const std::string& text) {
    refused_or_read([&] { fw::parse_feed(text); });
    refused_or_read([&] {
        if (fw::version_newer(text, "1.0.7"))
            check(!fw::version_newer("1.0.7", text), "an order both ways");
    });
}

void read_url(const std::string& text) {
    static const fw::Config config = tavrel_desktop::app_config();
    fw::url_allowed(config, text);
}

/// A folder of the run's own, removed when the run ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-store.XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The store file as the program reads it at start: loaded over defaults, written again,
/// and each stored value read as a hotkey row.
void read_store_file(const std::string& text) {
    static const ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    const auto file = folder / "hotkeys.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    fw::JsonStore store(file, {{"hotkey_screenshot", {{"name", "hotkey_screenshot"}}}});
    if (!store.load()) return;
    store.save();
    fw::JsonStore reread(file);
    check(reread.load() && reread.entries() == store.entries(),
          "the written store reads back differently");
    for (const auto& [key, value] : store.entries().items()) check_reading(hotkey::read_hotkey(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    read_feed_and_versions(text);
    read_url(text);
    read_store_file(text);
    const auto parsed = fw::parse_json(text);
    if (!parsed) return 0;
    const fw::Json& value = *parsed;
    read_records(value);
    read_arguments(fw::Json{{"k", value}}, "k");
    if (value.is_object()) {
        for (const auto& entry : value.items()) read_arguments(value, entry.key());
        read_arguments(value, "absent");
    }
    return 0;
}
