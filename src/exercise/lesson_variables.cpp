// The lesson variable table: entries newest first, found through a hash index
// so that lookups stay fast however many names a lesson defines.
#include "exercise/lesson_variables.h"

#include <new>
#include <unordered_map>
#include <vector>

#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

// Keeps named texts in one table shared by the functions here. A vector holds the entries in the
// order their names were first set, and a hash index maps each name in capitals to its position
// there. New entries come in through SetVariable alone, which the label and default setters also
// call. Complete entries leave only together, in ClearVariables, so a position in the index stays
// right until then.
struct TVariable {
  std::string name;
  std::string value;
};

struct TVariableTable {
  std::vector<TVariable> entries;  // oldest first; iteration runs backwards
  std::unordered_map<std::string, std::size_t> index;
};

TVariableTable& Table() {
  static TVariableTable table;
  return table;
}

std::string Cut(std::string_view s) { return std::string(s.substr(0, kShortStringMax)); }

constexpr TDefaultVariable kDefaults[] = {
    {"Y", "Yes"},
    {"N", "No"},
    {"M", "Maybe"},
    {"T", "True"},
    {"F", "False"},
    {"A", "Agree"},
    {"D", "Disagree"},
    {"O", "Overrule"},
    {"S", "Sustain"},
    {"C", "Correct.|/"},
    {"I", "Incorrect.|/"},
    {"W", "Wrong.|/"},
    {"NR", "\"<Response>\" not recognized.  Please try again."},
    {"GU", "Sorry, you didn't get the correct answer.  If you had, the computer would have responded:|/"},
    {"SR", "Short response please"},
    {"PTA", "Please try again."},
    {"MORE", "Would you like more information?"},
};

}  // namespace

void SetVariable(std::string_view name, std::string_view value) {
  TVariableTable& table = Table();
  std::string key = UpperCase(name);
  const auto found = table.index.find(key);
  if (found != table.index.end()) {
    // The entry keeps its position: after setting A, B and A again, B is still the newest.
    table.entries[found->second].value = Cut(value);
    return;
  }
  // The entry goes in before its position. If the push fails, both sizes are equal and nothing is
  // undone; if the emplace fails, entries is one longer and loses its last element. Either way the
  // name stays unset and the caller is not told.
  try {
    table.entries.push_back(TVariable{key, Cut(value)});
    table.index.emplace(std::move(key), table.entries.size() - 1);
  } catch (const std::bad_alloc&) {
    if (table.entries.size() > table.index.size()) table.entries.pop_back();
  }
}

bool LookupVariable(std::string_view name, std::string& value) {
  const TVariableTable& table = Table();
  const std::string key = UpperCase(name);
  const auto found = table.index.find(key);
  if (found != table.index.end()) {
    value = table.entries[found->second].value;
    return true;
  }
  if (!key.empty() && key[0] == ':') {
    value = key;
    return true;
  }
  // A key of 254 characters makes 256 with its brackets, so the cut takes the closing one.
  value = Cut("<" + key + ">");
  return false;
}

std::string GetVariable(std::string_view name) {
  std::string value;
  LookupVariable(name, value);
  return value;
}

void ClearVariables() {
  TVariableTable& table = Table();
  table.entries.clear();
  table.entries.shrink_to_fit();
  table.index.clear();
}

int VariableCount() { return static_cast<int>(Table().entries.size()); }

// The references given to visit point into the table, so visit must not add or clear variables.
void ForEachVariable(const std::function<void(const std::string& name, const std::string& value)>& visit) {
  const std::vector<TVariable>& entries = Table().entries;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) visit(it->name, it->value);
}

void SetVariablesFromLabel(const std::string& label) {
  const int count = CountLabelLines(label);
  for (int n = 1; n <= count; ++n) {
    const std::string line = GetLabelLine(label, n);
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) {
      SetVariable(line, "");
      continue;
    }
    // Only the first bar splits: "AB|x|y" has it at 2 and sets AB to "x|y".
    SetVariable(std::string_view(line).substr(0, bar), std::string_view(line).substr(bar + 1));
  }
}

std::span<const TDefaultVariable> DefaultVariables() { return kDefaults; }

void SetAllDefaultVariables() {
  for (const TDefaultVariable& d : kDefaults) SetVariable(d.name, d.value);
}

}  // namespace mero
