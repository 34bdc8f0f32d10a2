#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace coil::Zephly::Message {

class BinaryMsgBase;
class ProtobufMsgBase;

// The message classes an application declares, so that Init can make one
// instance of each and call its Regist(). C++ cannot list a base class's
// subclasses, so each class declares itself, typically from its own file:
//   const bool registered = BinaryRegistHelper::Declare<LoginMsg>();
// The instances live until Reset, so handlers may capture them.
template <class Base>
class MessageClassList {
public:
  template <class T>
  static bool Declare() {
    Factories().push_back([] { return std::unique_ptr<Base>(std::make_unique<T>()); });
    return true;
  }

  // Makes one instance of every declared class and calls its Regist().
  static void Init() {
    for (const auto& factory : Factories()) {
      std::unique_ptr<Base> instance = factory();
      instance->Regist();
      Instances().push_back(std::move(instance));
    }
  }

  // Drops the instances made by Init; the declarations stay.
  static void Reset() { Instances().clear(); }

private:
  static std::vector<std::function<std::unique_ptr<Base>()>>& Factories() {
    static std::vector<std::function<std::unique_ptr<Base>()>> factories;
    return factories;
  }
  static std::vector<std::unique_ptr<Base>>& Instances() {
    static std::vector<std::unique_ptr<Base>> instances;
    return instances;
  }
};

using BinaryRegistHelper = MessageClassList<BinaryMsgBase>;
using ProtobufRegistHelper = MessageClassList<ProtobufMsgBase>;

}  // namespace coil::Zephly::Message
