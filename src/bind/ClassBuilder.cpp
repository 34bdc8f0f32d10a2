#include "bind/ClassBuilder.h"

namespace coil::Script {

const char* MetaName(Op op) {
  switch (op) {
    case Op::Add:
      return "__add";
    case Op::Sub:
      return "__sub";
    case Op::Mul:
      return "__mul";
    case Op::Div:
      return "__div";
    case Op::Mod:
      return "__mod";
    case Op::IDiv:
      return "__idiv";
    case Op::Unm:
      return "__unm";
    case Op::Eq:
      return "__eq";
    case Op::Lt:
      return "__lt";
    case Op::Le:
      return "__le";
  }
  return "__unknown";
}

}  // namespace coil::Script
