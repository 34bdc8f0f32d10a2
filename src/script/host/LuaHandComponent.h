#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Handle.h"
#include "script/host/LuaComponent.h"

namespace coil {

// A LuaComponent whose animation events call script functions (registered
// as "LuaHandComponent"). An animation event names one of the operations
// below; each calls the script function that scripts stored in its field,
// and does nothing while the field is empty. The component listens to the
// events of the Animator on its node (when there is one at creation).
class LuaHandComponent : public LuaComponent {
public:
  static constexpr const char* kClassName = "LuaHandComponent";
  using Action = std::function<void()>;

  // An animation event's operation and the field it calls.
  struct EventSlot {
    const char* operation;
    void (LuaHandComponent::*run)();
    const char* field;
    Action LuaHandComponent::*member;
  };
  static constexpr std::size_t kSlotCount = 37;
  // In the fields' declared order.
  static const std::array<EventSlot, kSlotCount>& Slots();

  Action OnStart_Start, OnStart_An, OnStart_End;
  Action OnLiPaiStart_Up, OnLiPaiStart_End, OnLiPaiEnd_End;
  Action OnPut_Start, OnPut_HitTable, OnPut_ToPos, OnPut_End;
  Action OnCPG_Start, OnCPG_EffectStart, OnCPG_ToPos, OnCPG_End;
  Action OnHuDong_Start, OnHuDong_Audio, OnHuDong_End;
  Action OnExt_Event1, OnExt_Event2, OnExt_Event3, OnExt_Event4, OnExt_Event5;
  Action OnExt_Event6, OnExt_Event7, OnExt_Event8, OnExt_Event9, OnExt_Event10;
  Action OnExt_Event11, OnExt_Event12, OnExt_Event13, OnExt_Event14, OnExt_Event15;
  Action OnExt_Event16, OnExt_Event17, OnExt_Event18, OnExt_Event19, OnExt_Event20;

  // Runs the operation an animation event names; false for a name that is
  // not one of the operations.
  bool SendAnimationEvent(std::string_view operation);

  void OnStartStart() { Fire(OnStart_Start); }
  void OnStartAnCallBack() { Fire(OnStart_An); }
  void OnStartEnd() { Fire(OnStart_End); }
  void OnLiPaiStartUp() { Fire(OnLiPaiStart_Up); }
  void OnLiPaiStartEnd() { Fire(OnLiPaiStart_End); }
  void OnLiPaiEndEnd() { Fire(OnLiPaiEnd_End); }
  void OnPutStart() { Fire(OnPut_Start); }
  void OnPutHitTable() { Fire(OnPut_HitTable); }
  void OnPutToPos() { Fire(OnPut_ToPos); }
  void OnCardToFinalPos() { Fire(OnCPG_ToPos); }
  void OnPutEnd() { Fire(OnPut_End); }
  void OnCPGStart() { Fire(OnCPG_Start); }
  void OnCPGEffectStart() { Fire(OnCPG_EffectStart); }
  void OnCPGEnd() { Fire(OnCPG_End); }
  void OnHuDongStart() { Fire(OnHuDong_Start); }
  void OnHuDongAudio() { Fire(OnHuDong_Audio); }
  void OnHuDongEnd() { Fire(OnHuDong_End); }
  void OnEvent1CallBack() { Fire(OnExt_Event1); }
  void OnEvent2CallBack() { Fire(OnExt_Event2); }
  void OnEvent3CallBack() { Fire(OnExt_Event3); }
  void OnEvent4CallBack() { Fire(OnExt_Event4); }
  void OnEvent5CallBack() { Fire(OnExt_Event5); }
  void OnEvent6CallBack() { Fire(OnExt_Event6); }
  void OnEvent7CallBack() { Fire(OnExt_Event7); }
  void OnEvent8CallBack() { Fire(OnExt_Event8); }
  void OnEvent9CallBack() { Fire(OnExt_Event9); }
  void OnEvent10CallBack() { Fire(OnExt_Event10); }
  void OnEvent11CallBack() { Fire(OnExt_Event11); }
  void OnEvent12CallBack() { Fire(OnExt_Event12); }
  void OnEvent13CallBack() { Fire(OnExt_Event13); }
  void OnEvent14CallBack() { Fire(OnExt_Event14); }
  void OnEvent15CallBack() { Fire(OnExt_Event15); }
  void OnEvent16CallBack() { Fire(OnExt_Event16); }
  void OnEvent17CallBack() { Fire(OnExt_Event17); }
  void OnEvent18CallBack() { Fire(OnExt_Event18); }
  void OnEvent19CallBack() { Fire(OnExt_Event19); }
  void OnEvent20CallBack() { Fire(OnExt_Event20); }

  // Clears all 37 fields, then releases the table.
  void Dispose() override;

protected:
  void OnAwake() override;
  void OnDestroy() override;

private:
  // Copied first: the script may replace the field while it runs.
  static void Fire(const Action& action) {
    if (Action call = action) call();
  }

  Handle<Animator> m_animator;
  Animator::ListenerId m_eventListener = 0;
};

}  // namespace coil
