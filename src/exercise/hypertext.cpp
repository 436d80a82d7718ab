// The hypertext dictionary: entries ordered longest phrase first, newest
// first among equal lengths, indexed by the words of their phrases so that a
// lookup only tries the phrases that hold the word pointed at.
#include "exercise/hypertext.h"

#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exercise/label_store.h"
#include "exercise/text_buffer.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

struct THypertextEntry {
  std::string phrase;  // normalised, in capitals
  std::string target;  // a line for the page composer
};

// Search order: longer phrases first, then the later addition first.
struct TOrderKey {
  std::size_t length = 0;
  long sequence = 0;
  bool operator<(const TOrderKey& o) const {
    if (length != o.length) return length > o.length;
    return sequence > o.sequence;
  }
};

struct TDictionary {
  std::map<TOrderKey, THypertextEntry> entries;
  std::unordered_map<std::string, std::set<TOrderKey>> byWord;  // word -> entries holding it
  std::map<std::pair<std::string, std::string>, TOrderKey> byPair;
  long sequence = 0;
};

TDictionary& Dictionary() {
  static TDictionary dictionary;
  return dictionary;
}

std::string Normalise(std::string_view phrase) {
  std::string out;
  for (const char c : phrase) {
    if (TTextBuffer::IsWordChar(static_cast<std::uint8_t>(c))) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> WordsOf(const std::string& phrase) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < phrase.size()) {
    std::size_t space = phrase.find(' ', start);
    if (space == std::string::npos) space = phrase.size();
    words.push_back(phrase.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

void Unindex(TDictionary& d, const TOrderKey& key) {
  const auto found = d.entries.find(key);
  if (found == d.entries.end()) return;
  for (const std::string& word : WordsOf(found->second.phrase)) {
    const auto bucket = d.byWord.find(word);
    if (bucket == d.byWord.end()) continue;
    bucket->second.erase(key);
    if (bucket->second.empty()) d.byWord.erase(bucket);
  }
  d.entries.erase(found);
}

// 1-based position of s in phrase, 0 when absent (also for an empty s).
std::size_t PositionIn(const std::string& phrase, const std::string& s) {
  if (s.empty()) return 0;
  const std::size_t at = phrase.find(s);
  return at == std::string::npos ? 0 : at + 1;
}

// Whether the words around pos spell the whole phrase, w among them.
bool MatchesAround(const TTextBuffer& buffer, std::uint32_t pos, const std::string& w, const std::string& phrase) {
  std::uint32_t back = pos;
  std::uint32_t fwd = pos;
  std::string s = w;
  std::size_t p = PositionIn(phrase, s);
  while (p > 1) {
    back = buffer.PrevWordStart(back);
    s = UpperCase(buffer.WordAt(back)) + " " + s;
    p = PositionIn(phrase, s);
  }
  while (p == 1) {
    if (s.size() >= phrase.size()) return true;
    fwd = buffer.NextWordStart(fwd);
    s += " " + UpperCase(buffer.WordAt(fwd));
    p = PositionIn(phrase, s);
  }
  return false;
}

}  // namespace

void InitHypertext() {
  TDictionary& d = Dictionary();
  d = TDictionary{};
}

void DoneHypertext() { InitHypertext(); }

void AddHypertext(std::string_view phrase, std::string_view target) {
  TDictionary& d = Dictionary();
  const std::string upper = UpperCase(phrase);
  std::string fullTarget = target.empty() ? ":" + upper : std::string(target);
  if (fullTarget.size() > kShortStringMax) fullTarget.resize(kShortStringMax);
  std::string normal = Normalise(upper);
  const auto pair = std::make_pair(normal, fullTarget);
  const auto known = d.byPair.find(pair);
  if (known != d.byPair.end()) Unindex(d, known->second);
  const TOrderKey key{normal.size(), ++d.sequence};
  d.byPair[pair] = key;
  for (const std::string& word : WordsOf(normal)) d.byWord[word].insert(key);
  d.entries.emplace(key, THypertextEntry{std::move(normal), std::move(fullTarget)});
}

void LoadHypertext(const std::string& label) {
  std::string line;
  if (!StartLabel(label, line)) return;
  do {
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) {
      AddHypertext(line, "");
    } else {
      AddHypertext(std::string_view(line).substr(0, bar), std::string_view(line).substr(bar));
    }
  } while (ReadNextLine(line));
}

std::string HypertextAt(const TTextBuffer& buffer, std::uint32_t pos) {
  const TDictionary& d = Dictionary();
  const std::string w = UpperCase(buffer.WordAt(pos));
  if (w.empty()) return {};
  // A phrase can only be spelled with w when w is one of its words.
  const auto bucket = d.byWord.find(w);
  if (bucket == d.byWord.end()) return {};
  for (const TOrderKey& key : bucket->second) {
    const THypertextEntry& entry = d.entries.at(key);
    if (MatchesAround(buffer, pos, w, entry.phrase)) return entry.target;
  }
  return {};
}

std::string HypertextOf(std::string_view phrase) {
  TTextBuffer buffer;
  buffer.AppendStr(UpperCase(phrase));
  return HypertextAt(buffer, 0);
}

int HypertextCount() { return static_cast<int>(Dictionary().entries.size()); }

std::string DumpHypertext() {
  std::string out;
  for (const auto& [key, entry] : Dictionary().entries) out += entry.phrase + " -> " + entry.target + "\n";
  return out;
}

}  // namespace mero
