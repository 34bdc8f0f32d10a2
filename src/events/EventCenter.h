#pragma once

#include "events/IEventEmitter.h"
#include "events/SingletonBase.h"

namespace coil {

// The process-wide emitter: EventCenter::GetInstance(), made on first use and
// dropped with the other singletons (SingletonManager::DestroyAllSingleton).
class EventCenter final : public IEventEmitter, public SingletonBase<EventCenter> {};

}  // namespace coil
