// vizedavere: the game on the desktop, in a window or headless.
#include <iostream>

#include "runner/runner.h"

int main(int argc, char** argv) {
  return vz::runner::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
