// The backends' shared default for starting the program anew.
#include "fw/backend.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fw/installer.h"

namespace fw {

void Backend::restart_process() {
    // By path, not /proc/self/exe: after an install that link names the replaced file.
    std::string program = current_executable().string();
    char* arguments[] = {program.data(), nullptr};
    ::execv(program.c_str(), arguments);
    std::_Exit(EXIT_FAILURE);  // the program could not be started again
}

}  // namespace fw
