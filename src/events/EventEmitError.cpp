/*
 * Formats the exception currently being handled, then lets the implicitly constructed
 * nested_exception base capture that same exception.
 */
#include "events/EventEmitError.h"

#include "events/TracedError.h"

namespace coil {
namespace {

std::string EmitMessage() {
  const TracedError::Description inner = TracedError::Describe(std::current_exception());
  return "Error emit event " + inner.message + " " + inner.stackTrace;
}

}  // namespace

EventEmitError::EventEmitError() : std::runtime_error(EmitMessage()) {}

}  // namespace coil
