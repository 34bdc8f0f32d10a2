#pragma once

namespace coil {

class TemplateFields;

// The template fields of the UI layer's components (docs/ui.md lists them).
// Fields that name another node of the tree (a scroll view's content, a
// toggle's group) hold a path from the component's node: child names
// separated by "/", ".." for the parent, "" for the node itself.
void RegisterUiTemplateFields(TemplateFields& fields);

}  // namespace coil
