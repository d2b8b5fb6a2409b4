// The backends' shared default for starting the program anew.
#include "fw/backend.h"

#include <unistd.h>

#include <cstdlib>

namespace fw {

void Backend::restart_process() {
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};
    ::execv(program, arguments);
    std::_Exit(EXIT_FAILURE);  // the program could not be started again
}

}  // namespace fw
