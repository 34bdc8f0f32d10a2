/*
 * Turns a failure into text by walking its nested exceptions recursively, outermost first. The
 * exception_ptr overload rethrows its pointer to reach the object, then takes the same path.
 */
#include "net/tcp/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace coil::Zephcore {
namespace {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer must be released with free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void Append(std::string& text, const std::exception& error) {
  // typeid of this reference gives the dynamic type, so a derived error is named as itself.
  text += TypeName(typeid(error));
  text += ": ";
  text += error.what();
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    text += "\n ---> ";
    Append(text, inner);
  } catch (...) {
    text += "\n ---> unknown failure";
  }
}

}  // namespace

std::string DescribeException(const std::exception& error) {
  std::string text;
  Append(text, error);
  return text;
}

std::string DescribeException(const std::exception_ptr& error) {
  if (!error) return "no failure";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return DescribeException(e);
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace coil::Zephcore
