#pragma once

#include <string>
#include <string_view>

namespace coil {

class Component;

// The shared routine of managers that live as components on a named child of
// a persistent root node ("RUV/Console"): finds the first active node named
// rootName in Engine::Current(), finds its direct child childName or creates
// it, and returns the child's component of class className (exact registered
// name, or a bare name that matches one registered class), adding one when
// the child has none. Calling it again with the same names returns the same
// component. A child or component that is already being torn down does not
// count; one whose Destroy() waits for the end of the frame still does, as it
// stays in place until then.
//
// Returns null and, when error is given, sets it to the reason when there is
// no current engine, no such root, the class is unknown, or the component
// cannot be added; nothing is logged, so callers choose how to report.
// Main thread only.
Component* FindOrAddChildComponent(std::string_view rootName, std::string_view childName, std::string_view className,
                                   std::string* error = nullptr);

}  // namespace coil
