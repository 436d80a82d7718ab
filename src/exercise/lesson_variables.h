// The lesson variable table: named texts that exercise text refers to as
// <NAME>. One table for the whole run; names are kept in capitals.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace mero {

// Stores value under the name in capitals: replaces the value of an existing
// entry, otherwise adds a new entry (newest first). Names and values are cut
// to 255 characters.
void SetVariable(std::string_view name, std::string_view value);

// The value of the name in capitals and true when it is in the table. When it
// is not: a name beginning with a colon gives itself in capitals, found (it
// stands for that label); any other gives "<" + name in capitals + ">", not found.
bool LookupVariable(std::string_view name, std::string& value);

// The value part of LookupVariable.
std::string GetVariable(std::string_view name);

// Empties the table (start of a run, shutdown).
void ClearVariables();

// Number of entries, and every entry from the newest to the oldest.
int VariableCount();
void ForEachVariable(const std::function<void(const std::string& name, const std::string& value)>& visit);

// Each line of the label sets one variable: the text before the first '|' is
// the name, the text after it the value (empty without a bar). A missing label
// sets nothing.
void SetVariablesFromLabel(const std::string& label);

// The texts a lesson starts with, in the order they are set.
struct TDefaultVariable {
  std::string_view name;
  std::string_view value;
};
std::span<const TDefaultVariable> DefaultVariables();

// Sets every default variable, in order.
void SetAllDefaultVariables();

}  // namespace mero
