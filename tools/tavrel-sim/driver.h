#pragma once
// The scenario driver: one JSON operation in, one JSON line out (docs/sim.md).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "fw/command.h"
#include "sim_harness.h"

namespace tavrel_sim {

using fw::Json;

/// A malformed operation: answered with {"error": TEXT}.
struct BadOp : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    Driver();
    /// Runs one line; returns the line to write (no line break).
    std::string run_line(const std::string& line);

private:
    using Op = std::function<Json(const Json&)>;
    void add_world_ops();
    void add_program_ops();
    void add_inspection_ops();
    void add_desktop_ops();

    tavrel_test::SimHarness& harness();
    /// The program must be running for this op.
    tavrel_test::SimHarness& running();
    /// Runs `step`; a program that exits meanwhile answers {"exit":CODE}.
    Json guarded(const std::function<Json()>& step);

    std::unique_ptr<tavrel_test::SimHarness> harness_;
    std::map<std::string, Op> ops_;
    bool exited_ = false;
};

// Reading an op's members; a missing or mistyped one is a BadOp naming it.
std::string text_of(const Json& op, const char* key);
int64_t integer_of(const Json& op, const char* key);
double number_of(const Json& op, const char* key);
bool flag_of(const Json& op, const char* key, bool fallback);
fw::Rect rect_of(const Json& value);
Json rect_json(const fw::Rect& r);

}  // namespace tavrel_sim
