// The set of enabled commands shared by all views; views disable themselves for disabled commands.
#pragma once

#include <bitset>
#include <initializer_list>

#include "tui/commands.h"

namespace tui {

class CommandSet {
 public:
  CommandSet() { bits_.set(); }
  bool Has(Command c) const { return bits_.test(c); }
  void Enable(Command c) { bits_.set(c); }
  void Disable(Command c) { bits_.reset(c); }
  void Enable(std::initializer_list<Command> cs) { for (auto c : cs) Enable(c); }
  void Disable(std::initializer_list<Command> cs) { for (auto c : cs) Disable(c); }
  friend bool operator==(const CommandSet&, const CommandSet&) = default;

 private:
  std::bitset<65536> bits_;
};

// The application-wide set; changes are announced by the broadcast cmCommandSetChanged at idle time.
bool CommandEnabled(Command c);
void EnableCommand(Command c);
void DisableCommand(Command c);
void EnableCommands(std::initializer_list<Command> cs);
void DisableCommands(std::initializer_list<Command> cs);
const CommandSet& CurrentCommands();
void SetCommands(const CommandSet& set);
// True once after the set changed (the application's idle handler asks).
bool TakeCommandSetChanged();
// Back to the start state: all enabled except the window commands.
void ResetCommands();

}  // namespace tui
