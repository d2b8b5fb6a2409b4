// Arbitrary JSON into the record readers and the argument reader: every reading ends with a
// record or a reason, never a crash, and what is read survives a write and a read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "command/args.h"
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

template <class T>
void check_reading(const records::Reading<T>& reading) {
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

template <class Kind>
void read_as(const fw::Json& args, std::string_view key) {
    const auto reading = command::read_argument<Kind>("fuzz_command", args, key);
    // Tests that read_argument wrapped the kind's own reason, which would lack this prefix.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // With exceptions turned off, malformed text comes back as a discarded value and is skipped.
    const fw::Json value = fw::Json::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) return 0;
    read_records(value);
    // Wrapping puts any value, even a bare number or null, before the kinds as a present argument.
    read_arguments(fw::Json{{"k", value}}, "k");
    if (value.is_object()) {
        // An object also serves as the arguments themselves, read under each of its own keys.
        for (const auto& entry : value.items()) read_arguments(value, entry.key());
        read_arguments(value, "absent");
    }
    return 0;
}
