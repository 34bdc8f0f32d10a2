/*
 * Passes the arguments, without the program name, to the generator and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "SoundGenerator.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return coil::SoundGenerator::Run(arguments, std::cout, std::cerr);
}
