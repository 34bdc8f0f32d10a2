/*
 * Offers GraphicExt's tweens and SetColor to Lua, both as statics of Halden.GraphicExt and as
 * methods of UI.Graphic. Scripts pass delay, ease, loops and the completion callback as separate
 * arguments; small adapters pack them into a Settings value through TweenSettingsOf and forward
 * the call. DeclareGraphicOperations holds the one list of operations, and BindGraphicExt runs it
 * once or twice, depending on whether UI.Graphic is bound.
 */
#include <functional>
#include <vector>

#include "bind/Bind.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "ui/GraphicExt.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {
namespace {

using Halden::GraphicExt;

// Fills Settings by position, so the order here must match the order of its members. The callback
// is taken by value and moved on, which spares a copy of whatever it captured.
GraphicExt::Settings TweenSettingsOf(float delay, Ease ease, int loops, std::function<void()> onComplete) {
  return {delay, ease, loops, std::move(onComplete)};
}

// Each tween operation, declared once as a static of Halden.GraphicExt and
// once as a method of UI.Graphic (the graphic it is called on is the target,
// the first name).
template <class Declare>
void DeclareGraphicOperations(Declare&& declare) {
  // Adapter for the flat argument list: end and duration go straight to PlayFade, the other four
  // become its Settings. The names in Params follow the lambda's parameters in order, with target
  // first, and have to be kept in step with them by hand.
  declare("PlayFade",
          [](UI::Graphic& target, float end, float duration, float delay, Ease ease, int loops,
             std::function<void()> done) {
            return GraphicExt::PlayFade(target, end, duration, TweenSettingsOf(delay, ease, loops, std::move(done)));
          },
          "Tweens the alpha to endValue over duration seconds (delay, ease, loops, onComplete).",
          Script::Params{"target", "endValue", "duration", "delay", "ease", "loops", "onComplete"});
  // Has the shape of PlayFade, but the end value is a whole Color instead of a single float.
  declare("PlayColor",
          [](UI::Graphic& target, const Color& end, float duration, float delay, Ease ease, int loops,
             std::function<void()> done) {
            return GraphicExt::PlayColor(target, end, duration, TweenSettingsOf(delay, ease, loops, std::move(done)));
          },
          "Tweens the colour to endValue.",
          Script::Params{"target", "endValue", "duration", "delay", "ease", "loops", "onComplete"});
  // Differs from PlayColor only in the GraphicExt function it calls; the arguments and their order
  // are the same, so a script can swap one for the other.
  declare("PlayBlendableColor",
          [](UI::Graphic& target, const Color& end, float duration, float delay, Ease ease, int loops,
             std::function<void()> done) {
            return GraphicExt::PlayBlendableColor(target, end, duration,
                                                  TweenSettingsOf(delay, ease, loops, std::move(done)));
          },
          "Tweens the colour to endValue; several such tweens add up.",
          Script::Params{"target", "endValue", "duration", "delay", "ease", "loops", "onComplete"});
  // The All variants take the same arguments as the single ones; target only marks where in the
  // node tree to start.
  declare("PlayFadeAll",
          [](UI::Graphic& target, float end, float duration, float delay, Ease ease, int loops,
             std::function<void()> done) {
            return GraphicExt::PlayFadeAll(target, end, duration, TweenSettingsOf(delay, ease, loops, std::move(done)));
          },
          "PlayFade on every active graphic at and below the target's node; onComplete once per graphic.",
          Script::Params{"target", "endValue", "duration", "delay", "ease", "loops", "onComplete"});
  declare("PlayColorAll",
          [](UI::Graphic& target, const Color& end, float duration, float delay, Ease ease, int loops,
             std::function<void()> done) {
            return GraphicExt::PlayColorAll(target, end, duration, TweenSettingsOf(delay, ease, loops, std::move(done)));
          },
          "PlayColor on every active graphic at and below the target's node.",
          Script::Params{"target", "endValue", "duration", "delay", "ease", "loops", "onComplete"});
  declare("PlayBlendableColorAll",
          [](UI::Graphic& target, const Color& end, float duration, float delay, Ease ease, int loops,
             std::function<void()> done) {
            return GraphicExt::PlayBlendableColorAll(target, end, duration,
                                                     TweenSettingsOf(delay, ease, loops, std::move(done)));
          },
          "PlayBlendableColor on every active graphic at and below the target's node.",
          Script::Params{"target", "endValue", "duration", "delay", "ease", "loops", "onComplete"});
  // Needs no Settings, so the function is bound directly without an adapter.
  declare("SetColor", &GraphicExt::SetColor,
          "Sets the colour; with cantianChild every graphic below the node first (inactive ones too).",
          Script::Params{"target", "color", "cantianChild"});
}

}  // namespace

// The class and its statics are declared whether or not UI.Graphic exists; the method form is
// added only after that has been looked up.
void BindGraphicExt(Script::Binder& b) {
  auto ext = b.Class<GraphicExt>("Halden.GraphicExt", "Fades and colours UI graphics with tweens. Also methods of UI.Graphic.");
  DeclareGraphicOperations([&ext](const char* name, auto function, const char* summary, const Script::Params& params) {
    ext.Static(name, function, summary, params);
  });
  // As methods of UI.Graphic where the engine's UI layer is bound (a script
  // host's own set of bindings may leave it out).
  Script::ClassInfo* graphicClass = Script::Context::Of(b.L()).Find<UI::Graphic>();
  // Leaving here is a normal outcome: the statics above stay declared, and only the methods are
  // left out.
  if (graphicClass == nullptr) return;
  Script::ClassBuilder<UI::Graphic> graphic(b.L(), *graphicClass);
  DeclareGraphicOperations([&graphic](const char* name, auto function, const char* summary, Script::Params params) {
    // The graphic the method is called on takes the place of target, so PlayFade's names start at
    // "endValue" here. The copy of params is what allows this without touching the caller's list,
    // and it must hold at least one name.
    params.names.erase(params.names.begin());
    graphic.Method(name, function, std::string(summary) + " (GraphicExt)", params);
  });
}

}  // namespace coil::Lua
