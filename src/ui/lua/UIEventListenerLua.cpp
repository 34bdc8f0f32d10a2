/*
 * Exposes pointer callbacks on UI nodes to scripts, together with lookups that find a listener or
 * component by path. Callback slots become properties through DeclareSlot, which turns a script
 * function into a typed native one. The lookups are written once as lambdas and registered twice,
 * as static functions of UIExtent and as methods of Node. The Node class has to be registered
 * before this runs, because it is extended here, not created.
 */
#include <functional>
#include <string>
#include <utility>

#include "bind/Bind.h"
#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "ui/UIEventListener.h"
#include "ui/UIExtent.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {
namespace {

using Halden::UIEventListener;
using Halden::UIExtent;
using ListenerNodeCallback = std::function<void(Node*)>;

// A callback slot as a property: reading tells whether a handler is set,
// writing a function replaces it and nil clears it.
template <class Slot, class Function>
void DeclareSlot(Script::ClassBuilder<UIEventListener>& cls, const char* name, Slot UIEventListener::*slot,
                 const char* summary) {
  // The getter answers a boolean and not the function, so a script cannot save a handler by
  // reading it and put it back later. Both lambdas copy the member pointer, since they are called
  // long after this function has returned and its parameters are gone.
  cls.Property(
      name, [slot](const UIEventListener& self) { return static_cast<bool>(self.*slot); },
      [slot](UIEventListener& self, Function function) { (self.*slot).Set(std::move(function)); }, summary);
}

}  // namespace

void BindUIEventListener(Script::Binder& b) {
  // Kept in a variable because each DeclareSlot call adds to the same builder.
  auto listener = b.Class<UIEventListener>(
      "Halden.UIEventListener",
      "Routes a UI node's pointer events to single callbacks; a click plays the shared click sound and calls one "
      "click handler, at most once a frame. Reading a callback tells whether one is set.");
  listener.Base<Component>();
  // Function appears nowhere in the parameters, so it cannot be deduced and both template
  // arguments are spelled out. It fixes the arguments the script function receives.
  DeclareSlot<UIEventListener::VoidDelegate, ListenerNodeCallback>(listener, "onClick", &UIEventListener::onClick,
                                                           "function(node) on a click.");
  // The three click slots are ranked, and one of them runs for a click: with onClick and
  // onIntClick both set, onClick is called and onIntClick is not. Clearing onClick with nil lets
  // the next one in.
  DeclareSlot<UIEventListener::IntDelegate, std::function<void(Node*, int)>>(
      listener, "onIntClick", &UIEventListener::onIntClick, "function(node, index) on a click, without onClick.");
  // Last in rank, so it needs both other click slots empty.
  DeclareSlot<UIEventListener::StringDelegate, std::function<void(Node*, const std::string&)>>(
      listener, "onStringClick", &UIEventListener::onStringClick,
      "function(node, name) on a click, without onClick or onIntClick.");
  DeclareSlot<UIEventListener::VoidDelegate, ListenerNodeCallback>(listener, "onDown", &UIEventListener::onDown,
                                                           "function(node) on pointer down.");
  DeclareSlot<UIEventListener::VoidDelegate, ListenerNodeCallback>(listener, "onUp", &UIEventListener::onUp,
                                                           "function(node) on pointer up.");
  DeclareSlot<UIEventListener::VoidDelegate, ListenerNodeCallback>(listener, "onEnter", &UIEventListener::onEnter,
                                                           "function(node) when the pointer enters.");
  DeclareSlot<UIEventListener::VoidDelegate, ListenerNodeCallback>(listener, "onExit", &UIEventListener::onExit,
                                                           "function(node) when the pointer leaves.");
  // Called once on selection, in contrast to onUpdateSelect below, which repeats each frame while
  // the selection lasts.
  DeclareSlot<UIEventListener::VoidDelegate, ListenerNodeCallback>(listener, "onSelect", &UIEventListener::onSelect,
                                                           "function(node) when selected.");
  DeclareSlot<UIEventListener::VoidDelegate, ListenerNodeCallback>(listener, "onUpdateSelect",
                                                           &UIEventListener::onUpdateSelect,
                                                           "function(node) every frame while selected.");
  // The member onClickSound is assigned directly and not through Set, so it cannot use
  // DeclareSlot. The static fields clickSound and soundVolume are shared: a script that changes
  // them changes them for every listener. Get is overloaded, so each static_cast picks one native
  // function; all three go under one script name and are told apart by their arguments.
  listener
      .Property(
          "onClickSound", [](const UIEventListener& self) { return static_cast<bool>(self.onClickSound); },
          [](UIEventListener& self, std::function<std::string()> function) { self.onClickSound = std::move(function); },
          "function() answering the click sound's name, asked on every click.")
      .Field("m_index", &UIEventListener::m_index, "The index onIntClick reports.")
      .Field("m_name", &UIEventListener::m_name, "The name onStringClick reports.")
      .StaticField("clickSound", &UIEventListener::clickSound, "The sound every click plays; none when empty.")
      .StaticField("soundVolume", &UIEventListener::soundVolume, "Volume of the click sound.")
      .Static("Get", static_cast<UIEventListener* (*)(Node&)>(&UIEventListener::Get),
              "The node's listener, added when it has none.", Script::Params{"node"})
      .Static("Get", static_cast<UIEventListener* (*)(Node&, int)>(&UIEventListener::Get),
              "The same, with the index onIntClick reports.", Script::Params{"node", "index"})
      .Static("Get", static_cast<UIEventListener* (*)(Node&, std::string_view)>(&UIEventListener::Get),
              "The same, with the name onStringClick reports.", Script::Params{"node", "name"});

  auto extent = b.Class<UIExtent>("Halden.UIExtent",
                                  "Finds listeners and UI components by relative path; nil for a path that names no "
                                  "node. Also methods of Node.");
  // These lambdas give each overload one plain signature to bind, and both registrations below use
  // them, so the two script forms cannot drift apart.
  const auto listenerAt = [](Node* go, const std::string& path) { return UIExtent::GetUIListener(go, path); };
  // An index of -1 leaves the listener's index alone, so this form cannot be used to store -1.
  const auto listenerIndexed = [](Node* go, const std::string& path, int index) {
    return UIExtent::GetUIListener(go, path, index);
  };
  // The explicit string_view selects the overload for names. It refers to the caller's string and
  // holds for the duration of this call.
  const auto listenerNamed = [](Node* go, const std::string& path, const std::string& name) {
    return UIExtent::GetUIListener(go, path, std::string_view(name));
  };
  const auto component = [](Node* go, const std::string& path, const std::string& className) {
    return UIExtent::GetUIComponent(go, path, className);
  };
  // The node is an ordinary first argument here and is passed as a pointer, unlike in the Node
  // methods below.
  extent.Static("GetUIListener", listenerAt, "The listener of the node at path (added when it has none).",
                Script::Params{"go", "path"})
      .Static("GetUIListener", listenerIndexed, "The same, with the index set unless it is -1.",
              Script::Params{"go", "path", "index"})
      .Static("GetUIListener", listenerNamed, "The same, with the name set unless it is empty.",
              Script::Params{"go", "path", "name"})
      .Static("GetUIComponent", component, "The component of that class on the node at path.",
              Script::Params{"go", "path", "className"});
  // A second builder over the class already registered for Node, so the methods below join the
  // existing ones.
  Script::ClassBuilder<Node> node(b.L(), Script::RequireClass<Node>(b.L()));
  // The method form receives the node by reference and passes its address on. The lookup lambdas
  // are captured by copy because the bound methods outlive this function's locals.
  node.Method("GetUIListener", [listenerAt](Node& go, const std::string& path) { return listenerAt(&go, path); },
              "The listener of the node at path (UIExtent).", Script::Params{"path"})
      .Method(
          "GetUIListener",
          [listenerIndexed](Node& go, const std::string& path, int index) { return listenerIndexed(&go, path, index); },
          "The same, with the index set unless it is -1 (UIExtent).", Script::Params{"path", "index"})
      .Method(
          "GetUIListener",
          [listenerNamed](Node& go, const std::string& path, const std::string& name) {
            return listenerNamed(&go, path, name);
          },
          "The same, with the name set unless it is empty (UIExtent).", Script::Params{"path", "name"})
      .Method(
          "GetUIComponent",
          [component](Node& go, const std::string& path, const std::string& className) {
            return component(&go, path, className);
          },
          "The component of that class on the node at path (UIExtent).", Script::Params{"path", "className"});
}

}  // namespace coil::Lua
