// The application-wide command set.
#include "tui/command_set.h"

namespace tui {
namespace {

// Holds the one command set and a flag telling that it changed. Change and SetCommands raise the
// flag only when the set really differs, and TakeCommandSetChanged reads and lowers it, so several
// changes between two calls are reported as one.
struct State {
  CommandSet set;
  bool changed = false;
  State() { set.Disable({cmZoom, cmClose, cmResize, cmNext, cmPrev}); }
};

// Built on first use, so it is ready even for calls made during static initialization.
State& Current() {
  static State s;
  return s;
}

void Change(Command c, bool on) {
  State& s = Current();
  if (s.set.Has(c) == on) return;
  if (on) s.set.Enable(c); else s.set.Disable(c);
  s.changed = true;
}

}  // namespace

bool CommandEnabled(Command c) { return Current().set.Has(c); }
void EnableCommand(Command c) { Change(c, true); }
void DisableCommand(Command c) { Change(c, false); }
void EnableCommands(std::initializer_list<Command> cs) { for (auto c : cs) Change(c, true); }
void DisableCommands(std::initializer_list<Command> cs) { for (auto c : cs) Change(c, false); }
const CommandSet& CurrentCommands() { return Current().set; }

void SetCommands(const CommandSet& set) {
  State& s = Current();
  if (s.set == set) return;
  s.set = set;
  s.changed = true;
}

bool TakeCommandSetChanged() {
  bool was = Current().changed;
  Current().changed = false;
  return was;
}

// Replaces the flag too, so a change still waiting to be reported is dropped.
void ResetCommands() { Current() = State(); }

}  // namespace tui
