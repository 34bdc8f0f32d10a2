/*
 * Exits with the status PackTool returns for the command line.
 */
#include <iostream>
#include <string>
#include <vector>

#include "PackTool.h"

int main(int argc, char** argv) {
  // Skips argv[0], the program name.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return coil::PackTool::Run(arguments, std::cout, std::cerr);
}
