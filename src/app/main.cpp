// The game program: everything happens in app::runProgram.
#include "app/Program.h"

#include <iostream>

int main(int argc, char** argv) {
    return app::runProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
