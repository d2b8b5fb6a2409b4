#pragma once
// Reads a page's answers out of the scripts the host ran in it.
#include <cstdint>
#include <string>
#include <vector>

#include "sim_harness.h"

namespace tavrel_test {

/// The answer to call `call_id` among `scripts`: the first settling script
/// "window.__TAVREL_IPC__.receive(ID, true|false, VALUE)" for that id, else pending.
CallResult find_answer(const std::vector<std::string>& scripts, uint64_t call_id);

}  // namespace tavrel_test
