// tavrel-sim: runs the program on the simulated desktop, one JSON operation per line of
// standard input, one JSON answer per line of standard output (docs/sim.md).
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "driver.h"

int main() {
    // The program logs to standard output too: its lines go to standard error, so that
    // standard output carries only the answers.
    FILE* answers = ::fdopen(::dup(STDOUT_FILENO), "w");
    if (answers == nullptr || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
    tavrel_sim::Driver driver;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string answer = driver.run_line(line);
        std::fprintf(answers, "%s\n", answer.c_str());
        std::fflush(answers);
    }
    std::fclose(answers);
    return 0;
}
