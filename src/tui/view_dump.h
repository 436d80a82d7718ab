// A readable dump of a view tree (type, bounds, state, title) for tests and debugging.
#pragma once

#include <string>

namespace tui {

class View;

// One line per view, children indented below their group, front of z-order last.
std::string DumpViewTree(const View* root);

}  // namespace tui
