/*
 * Sorts a caught exception by rethrowing it; the TracedError clause stands before that of its base
 * std::exception, which would catch it and lose the trace.
 */
#include "events/TracedError.h"

namespace coil {

TracedError::Description TracedError::Describe(const std::exception_ptr& error) {
  if (!error) return {"unknown error", {}};
  try {
    std::rethrow_exception(error);
  } catch (const TracedError& traced) {
    return {traced.what(), traced.StackTrace()};
  } catch (const std::exception& other) {
    return {other.what(), {}};
  } catch (...) {
    return {"unknown error", {}};
  }
}

}  // namespace coil
