/*
 * Registers with the script binder the records that gesture detectors pass to Lua listeners, and
 * the two phase enums those records use. BindFingerEvent binds the members held by the FingerEvent
 * base and hands back the builder, and the records that carry more then chain their own fields
 * onto it. The enums are registered ahead of the records whose phase fields hold them.
 */
#include "bind/Bind.h"
#include "engine/gesture/GestureEvents.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {
namespace {

// The members every finger record shares.
template <class Event>
Script::ClassBuilder<Event> BindFingerEvent(Script::Binder& b, const char* name, const char* summary) {
  // The member pointers name FingerEvent, so Event is meant to derive from it; a member added
  // there and bound here reaches all five records at once. The selection goes through a getter
  // alone, with no setter for scripts.
  return b.Value<Event>(name, summary)
      .Field("fingerIndex", &Gesture::FingerEvent::fingerIndex, "The finger's id.")
      .Field("position", &Gesture::FingerEvent::position, "Screen pixels from the bottom left.")
      .Property("selection", &Gesture::FingerEvent::Selection, "The detector's node; nil once destroyed.");
}

}  // namespace

void BindGestureEvents(Script::Binder& b) {
  b.Enum<Gesture::FingerMotionPhase>("Gesture.FingerMotionPhase", "Phases of a motion or a rest.")
      .Value("Started", Gesture::FingerMotionPhase::Started, "The finger began to move or to rest.")
      .Value("Updated", Gesture::FingerMotionPhase::Updated, "It goes on doing so.")
      .Value("Ended", Gesture::FingerMotionPhase::Ended, "It stopped doing so or left the screen.");
  // There are values for the two crossings only, and none for a finger that stays inside.
  b.Enum<Gesture::FingerHoverPhase>("Gesture.FingerHoverPhase", "Phases of a hover.")
      .Value("Enter", Gesture::FingerHoverPhase::Enter, "The finger entered the node's area.")
      .Value("Exit", Gesture::FingerHoverPhase::Exit, "It left the area or the screen.");

  // This record has no fields beyond the shared ones, so the returned builder is dropped.
  BindFingerEvent<Gesture::FingerDownEvent>(b, "Gesture.FingerDownEvent", "A finger touched the node.");
  BindFingerEvent<Gesture::FingerUpEvent>(b, "Gesture.FingerUpEvent", "A finger that went down on the node went up.")
      .Field("timeHeldDown", &Gesture::FingerUpEvent::timeHeldDown, "Real seconds between down and up.");
  // The same type reports both moves and rests, and no field tells which; a listener knows it from
  // the signal it was added to.
  BindFingerEvent<Gesture::FingerMotionEvent>(b, "Gesture.FingerMotionEvent",
                                              "A finger that went down on the node moves or rests.")
      .Field("phase", &Gesture::FingerMotionEvent::phase, "Started, Updated or Ended (Gesture.FingerMotionPhase).")
      .Field("elapsedTime", &Gesture::FingerMotionEvent::elapsedTime, "Real seconds since the motion or rest began.");
  BindFingerEvent<Gesture::FingerHoverEvent>(b, "Gesture.FingerHoverEvent", "A finger entered or left the node's area.")
      .Field("phase", &Gesture::FingerHoverEvent::phase, "Enter or Exit (Gesture.FingerHoverPhase).");
  BindFingerEvent<Gesture::TapGesture>(b, "Gesture.TapGesture", "A finger tapped the node.")
      .Field("elapsedTime", &Gesture::TapGesture::elapsedTime, "Real seconds between down and up.");
}

}  // namespace coil::Lua
