// tavrel-sim: runs the program on the simulated desktop, one JSON operation per line of
// standard input, one JSON answer per line of standard output (docs/sim.md).
#include <iostream>
#include <string>

#include "driver.h"

int main() {
    tavrel_sim::Driver driver;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << driver.run_line(line) << std::endl;
    }
    return 0;
}
