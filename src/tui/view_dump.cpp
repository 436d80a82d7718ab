// The view tree dump.
#include "tui/view_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "tui/button.h"
#include "tui/group.h"
#include "tui/static_text.h"
#include "tui/window.h"

namespace tui {
namespace {

// Builds the dump by walking the tree depth first, appending one line per view to a single string
// and indenting two spaces per level. The class name comes from run-time type information, so
// derived views show their real type, and titles or texts are added through dynamic casts. A null
// root gives an empty string.
std::string TypeName(const View* v) {
  const char* mangled = typeid(*v).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it needs free; after a failure the pointer
  // is null, which free accepts.
  std::free(demangled);
  if (name.starts_with("tui::")) name = name.substr(5);
  return name;
}

void Dump(const View* v, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth * 2), ' ');
  const Rect r = v->GetBounds();
  out += TypeName(v) + " (" + std::to_string(r.a.x) + "," + std::to_string(r.a.y) + ")-(" + std::to_string(r.b.x) +
         "," + std::to_string(r.b.y) + ")";
  const struct { std::uint16_t flag; const char* name; } flags[] = {
      {sfFocused, "focused"}, {sfSelected, "selected"}, {sfActive, "active"}, {sfModal, "modal"},
      {sfDisabled, "disabled"}};
  // The one state reported by its absence, so ordinary visible views add no word.
  if (!v->GetState(sfVisible)) out += " hidden";
  for (const auto& f : flags)
    if (v->GetState(f.flag)) out += std::string(" ") + f.name;
  if (auto* w = dynamic_cast<const Window*>(v)) out += " \"" + w->Title() + "\"";
  if (auto* b = dynamic_cast<const Button*>(v)) out += " \"" + b->title + "\"" + (b->IsDefault() ? " default" : "");
  if (auto* t = dynamic_cast<const StaticText*>(v)) out += " \"" + t->text + "\"";
  out += "\n";
  // Only groups have children; the recursion ends at any other view.
  if (auto* g = dynamic_cast<const Group*>(v))
    for (const View* c : g->Children()) Dump(c, depth + 1, out);
}

}  // namespace

std::string DumpViewTree(const View* root) {
  std::string out;
  if (root) Dump(root, 0, out);
  return out;
}

}  // namespace tui
