/*
 * Routes named animation events to script functions through one static table. Each row ties an
 * operation name to the method that fires it and to the field holding the script function. An
 * event from the node's Animator reaches SendAnimationEvent, which finds the row by name and runs
 * its method, and that method calls the field if it is filled. Dispose walks the same table to
 * empty the fields, so a field without a row would be neither reachable by event nor cleared.
 */
#include "script/host/LuaHandComponent.h"

#include "engine/Node.h"

namespace coil {
namespace {

using H = LuaHandComponent;

constexpr H::EventSlot Slot(const char* operation, void (H::*run)(), const char* field, H::Action H::*member) {
  return H::EventSlot{operation, run, field, member};
}

}  // namespace

// The table is built on the first call and shared by all instances, since its member pointers are
// bound to an object only when used. kSlotCount has to equal the number of rows: one row too many
// does not compile, while one too few leaves a zeroed slot whose null name the lookup would
// compare. Operation names cannot be derived from field names; "OnCardToFinalPos", for instance,
// fires OnCPG_ToPos.
const std::array<LuaHandComponent::EventSlot, LuaHandComponent::kSlotCount>& LuaHandComponent::Slots() {
  static const std::array<EventSlot, kSlotCount> slots{{
      Slot("OnStartStart", &H::OnStartStart, "OnStart_Start", &H::OnStart_Start),
      Slot("OnStartAnCallBack", &H::OnStartAnCallBack, "OnStart_An", &H::OnStart_An),
      Slot("OnStartEnd", &H::OnStartEnd, "OnStart_End", &H::OnStart_End),
      Slot("OnLiPaiStartUp", &H::OnLiPaiStartUp, "OnLiPaiStart_Up", &H::OnLiPaiStart_Up),
      Slot("OnLiPaiStartEnd", &H::OnLiPaiStartEnd, "OnLiPaiStart_End", &H::OnLiPaiStart_End),
      Slot("OnLiPaiEndEnd", &H::OnLiPaiEndEnd, "OnLiPaiEnd_End", &H::OnLiPaiEnd_End),
      Slot("OnPutStart", &H::OnPutStart, "OnPut_Start", &H::OnPut_Start),
      Slot("OnPutHitTable", &H::OnPutHitTable, "OnPut_HitTable", &H::OnPut_HitTable),
      Slot("OnPutToPos", &H::OnPutToPos, "OnPut_ToPos", &H::OnPut_ToPos),
      Slot("OnPutEnd", &H::OnPutEnd, "OnPut_End", &H::OnPut_End),
      Slot("OnCPGStart", &H::OnCPGStart, "OnCPG_Start", &H::OnCPG_Start),
      Slot("OnCPGEffectStart", &H::OnCPGEffectStart, "OnCPG_EffectStart", &H::OnCPG_EffectStart),
      Slot("OnCardToFinalPos", &H::OnCardToFinalPos, "OnCPG_ToPos", &H::OnCPG_ToPos),
      Slot("OnCPGEnd", &H::OnCPGEnd, "OnCPG_End", &H::OnCPG_End),
      Slot("OnHuDongStart", &H::OnHuDongStart, "OnHuDong_Start", &H::OnHuDong_Start),
      Slot("OnHuDongAudio", &H::OnHuDongAudio, "OnHuDong_Audio", &H::OnHuDong_Audio),
      Slot("OnHuDongEnd", &H::OnHuDongEnd, "OnHuDong_End", &H::OnHuDong_End),
      Slot("OnEvent1CallBack", &H::OnEvent1CallBack, "OnExt_Event1", &H::OnExt_Event1),
      Slot("OnEvent2CallBack", &H::OnEvent2CallBack, "OnExt_Event2", &H::OnExt_Event2),
      Slot("OnEvent3CallBack", &H::OnEvent3CallBack, "OnExt_Event3", &H::OnExt_Event3),
      Slot("OnEvent4CallBack", &H::OnEvent4CallBack, "OnExt_Event4", &H::OnExt_Event4),
      Slot("OnEvent5CallBack", &H::OnEvent5CallBack, "OnExt_Event5", &H::OnExt_Event5),
      Slot("OnEvent6CallBack", &H::OnEvent6CallBack, "OnExt_Event6", &H::OnExt_Event6),
      Slot("OnEvent7CallBack", &H::OnEvent7CallBack, "OnExt_Event7", &H::OnExt_Event7),
      Slot("OnEvent8CallBack", &H::OnEvent8CallBack, "OnExt_Event8", &H::OnExt_Event8),
      Slot("OnEvent9CallBack", &H::OnEvent9CallBack, "OnExt_Event9", &H::OnExt_Event9),
      Slot("OnEvent10CallBack", &H::OnEvent10CallBack, "OnExt_Event10", &H::OnExt_Event10),
      Slot("OnEvent11CallBack", &H::OnEvent11CallBack, "OnExt_Event11", &H::OnExt_Event11),
      Slot("OnEvent12CallBack", &H::OnEvent12CallBack, "OnExt_Event12", &H::OnExt_Event12),
      Slot("OnEvent13CallBack", &H::OnEvent13CallBack, "OnExt_Event13", &H::OnExt_Event13),
      Slot("OnEvent14CallBack", &H::OnEvent14CallBack, "OnExt_Event14", &H::OnExt_Event14),
      Slot("OnEvent15CallBack", &H::OnEvent15CallBack, "OnExt_Event15", &H::OnExt_Event15),
      Slot("OnEvent16CallBack", &H::OnEvent16CallBack, "OnExt_Event16", &H::OnExt_Event16),
      Slot("OnEvent17CallBack", &H::OnEvent17CallBack, "OnExt_Event17", &H::OnExt_Event17),
      Slot("OnEvent18CallBack", &H::OnEvent18CallBack, "OnExt_Event18", &H::OnExt_Event18),
      Slot("OnEvent19CallBack", &H::OnEvent19CallBack, "OnExt_Event19", &H::OnExt_Event19),
      Slot("OnEvent20CallBack", &H::OnEvent20CallBack, "OnExt_Event20", &H::OnExt_Event20),
  }};
  return slots;
}

// Compares names exactly, including case, and stops at the first match. True means only that the
// name is known: "OnPutEnd" returns true even while OnPut_End is empty and nothing is called.
bool LuaHandComponent::SendAnimationEvent(std::string_view operation) {
  for (const EventSlot& slot : Slots()) {
    if (operation == slot.operation) {
      (this->*slot.run)();
      return true;
    }
  }
  return false;
}

void LuaHandComponent::OnAwake() {
  Animator* animator = GetNode().GetComponent<Animator>();
  // Without an Animator at this point the component stays unconnected, as nothing here looks for
  // one again.
  if (animator == nullptr) return;
  m_animator = animator;
  // Through a handle: the animator may outlive this component or the reverse.
  const Handle<LuaHandComponent> self(this);
  // The result of SendAnimationEvent is dropped, so event names meant for other receivers pass
  // without a report.
  m_eventListener = animator->AddEventListener([self](Animator&, const AnimationEvent& event) {
    if (LuaHandComponent* hand = self.Get()) hand->SendAnimationEvent(event.functionName);
  });
}

void LuaHandComponent::OnDestroy() {
  LuaComponent::OnDestroy();
  // The handle yields null once the animator is gone, and then there is no listener left to
  // remove.
  if (Animator* animator = m_animator.Get()) animator->RemoveEventListener(m_eventListener);
  m_animator.Reset();
}

void LuaHandComponent::Dispose() {
  // Assigning nullptr empties each std::function. The animator listener stays until OnDestroy, so
  // later events still find their slot but call nothing.
  for (const EventSlot& slot : Slots()) this->*slot.member = nullptr;
  LuaComponent::Dispose();
}

}  // namespace coil
