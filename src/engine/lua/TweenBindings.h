#pragma once

#include "bind/Bind.h"

namespace coil::Lua {

// Parts of BindTween: the Tweens shortcuts and controls with TweenSettings,
// TweenSequence, and TweenParams (before Tween, whose SetAs takes it).
void BindTweens(Script::Binder& b);
void BindTweenSequence(Script::Binder& b);
void BindTweenParams(Script::Binder& b);

}  // namespace coil::Lua
