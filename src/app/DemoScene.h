#pragma once

#include <string>
#include <vector>

namespace coil {
class Engine;
}

namespace coil::Demo {

// Registers the demo's component classes and its scene "demo": the persistent
// root "RUV" with "RUV/UI/UICamera", a main camera, an orbiting node with a
// spinning child, and a reporter that notes a line every second of game time.
void RegisterDemo(Engine& engine);

// Lines the reporter noted while the scene ran.
const std::vector<std::string>& ReportLines();

}  // namespace coil::Demo
