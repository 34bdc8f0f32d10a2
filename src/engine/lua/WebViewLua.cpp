/*
 * Registers the web view component and its edge enumeration with the script binder. Nearly all
 * entries bind a WebView member directly, so state and behaviour stay in that class. Only the
 * insets are adapted here: scripts set them as four separate integers and read them back as one
 * list.
 */
#include <vector>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/webview/WebView.h"

namespace coil::Lua {

void BindWebView(Script::Binder& b) {
  // Signatures follow the bound members, but the help texts and parameter names are plain strings:
  // when a WebView member changes its arguments, they must be changed here by hand.
  b.Class<WebView>("WebView",
                   "The in-app web view. The desktop build has no browser: it records its state and reports loads "
                   "of local files and loopback addresses only.")
      .Base<Component>()
      .Method("Load", &WebView::Load, "Loads a page; the load-complete listeners hear of it on a later frame.",
              Script::Params{"url"})
      .Property("url", &WebView::Url, "The address last loaded.")
      .Property("isLoading", &WebView::IsLoading, "A load has started and not yet completed.")
      .Method("AddLoadCompleteListener", &WebView::AddLoadCompleteListener,
              "fn(success, errorMessage) after every load; returns an id for RemoveLoadCompleteListener.",
              Script::Params{"listener"})
      .Method("RemoveLoadCompleteListener", &WebView::RemoveLoadCompleteListener, "Removes a listener by its id.",
              Script::Params{"id"})
      .Method("SetShouldClose", &WebView::SetShouldClose,
              "fn() -> bool, asked when the user wants the view closed; true closes (destroys) it.",
              Script::Params{"answer"})
      .Method("RequestClose", &WebView::RequestClose, "Does what the user's close does; returns whether it closed.")
      .Method("Show", &WebView::Show, "Show(fade, edge, duration, completion): shows the view with an animation.",
              Script::Params{"fade", "edge", "duration", "completion"})
      .Method("Hide", &WebView::Hide, "Hide(fade, edge, duration, completion): hides the view with an animation.",
              Script::Params{"fade", "edge", "duration", "completion"})
      .Property("visible", &WebView::Visible, "The view is shown (until a hide has finished).")
      .Property("alpha", &WebView::Alpha, "0 hidden, 1 shown, in between while a fade runs.")
      .Method("ShowToolBar", &WebView::ShowToolBar, "Shows the toolbar, animated or not.", Script::Params{"animated"})
      .Method("HideToolBar", &WebView::HideToolBar, "Hides the toolbar, animated or not.", Script::Params{"animated"})
      .Property("toolBarShown", &WebView::ToolBarShown, "The toolbar is shown.")
      .Method(
          "SetInsets",
          [](WebView& view, int top, int left, int bottom, int right) { view.SetInsets({top, left, bottom, right}); },
          "SetInsets(top, left, bottom, right): the view's distance from the screen's edges.",
          Script::Params{"top", "left", "bottom", "right"})
      .Method(
          "GetInsets",
          [](const WebView& view) {
            // The fields are read by name, and the list must keep the argument order of SetInsets.
            // For insets of 10 at the top and 20 at the bottom it is {10, 0, 20, 0}.
            const WebView::Insets& i = view.GetInsets();
            // This is a new vector, not a view of the insets, so changing it leaves the web view
            // as it was; a new value has to go through SetInsets.
            return std::vector<int>{i.top, i.left, i.bottom, i.right};
          },
          "The insets as {top, left, bottom, right}.");
  // The values are listed by hand, so an edge added to WebView::Edge gets no script name until it
  // has an entry here. Each number comes from the enumerator itself, so renumbering the enum needs
  // no change.
  b.Enum<WebView::Edge>("WebView.Edge", "The edge a view slides out towards or in from.")
      .Value("None", WebView::Edge::None, "No slide.")
      .Value("Top", WebView::Edge::Top, "The top edge.")
      .Value("Left", WebView::Edge::Left, "The left edge.")
      .Value("Bottom", WebView::Edge::Bottom, "The bottom edge.")
      .Value("Right", WebView::Edge::Right, "The right edge.");
}

}  // namespace coil::Lua
