/*
 * Passes the arguments after the program name to the generator and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "ArtGenerator.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return coil::ArtGenerator::Run(arguments, std::cout, std::cerr);
}
