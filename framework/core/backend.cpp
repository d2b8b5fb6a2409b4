// The backends' shared defaults: answering a page's call by a script, starting the
// program anew.
#include "fw/backend.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fw/installer.h"

namespace fw {

void Backend::answer(uint64_t id, const PageAnswer& answer) {
    eval(id, "window.__TAVREL_IPC__.receive(" + std::to_string(answer.call_id) +
                 (answer.ok ? ", true, " : ", false, ") + answer.value + ")");
}

void Backend::restart_process() {
    // By path, not /proc/self/exe: after an install that link names the replaced file.
    std::string program = current_executable().string();
    char* arguments[] = {program.data(), nullptr};
    ::execv(program.c_str(), arguments);
    std::_Exit(EXIT_FAILURE);  // the program could not be started again
}

}  // namespace fw
