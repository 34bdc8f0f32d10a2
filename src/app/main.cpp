// The coil executable: runs a game folder (see App and `coil --help`).
#include "app/App.h"

int main(int argc, char** argv) { return coil::App::Main(argc, argv); }
