// The hypertext dictionary: entries ordered longest phrase first, newest
// first among equal lengths. A lookup does not try the entries one by one: it
// builds the few word runs around the position that the word-by-word search
// could accept and looks those up by phrase.
#include "exercise/hypertext.h"

#include <algorithm>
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
  std::unordered_map<std::string, std::set<TOrderKey>> byPhrase;  // newest first
  std::map<std::pair<std::string, std::string>, TOrderKey> byPair;
  long sequence = 0;
  std::size_t maxLength = 0;  // of the longest phrase ever added
  std::size_t maxWords = 0;   // words of the phrase with most words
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

void Unindex(TDictionary& d, const TOrderKey& key) {
  const auto found = d.entries.find(key);
  if (found == d.entries.end()) return;
  const auto bucket = d.byPhrase.find(found->second.phrase);
  if (bucket != d.byPhrase.end()) {
    bucket->second.erase(key);
    if (bucket->second.empty()) d.byPhrase.erase(bucket);
  }
  d.entries.erase(found);
}

std::size_t WordCount(const std::string& phrase) {
  if (phrase.empty()) return 0;
  return 1 + static_cast<std::size_t>(std::count(phrase.begin(), phrase.end(), ' '));
}

// The words met when stepping from pos with step (PrevWordStart or
// NextWordStart), in capitals, while their joined length stays within limit.
template <typename Step>
std::vector<std::string> WordsFrom(const TTextBuffer& buffer, std::uint32_t pos, Step step, std::size_t words,
                                   std::size_t limit) {
  std::vector<std::string> out;
  std::size_t length = 0;
  while (out.size() < words && length <= limit) {
    pos = step(pos);
    out.push_back(UpperCase(buffer.WordAt(pos)));
    length += out.back().size() + 1;
  }
  return out;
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
  d.byPhrase[normal].insert(key);
  d.maxLength = std::max(d.maxLength, normal.size());
  d.maxWords = std::max(d.maxWords, WordCount(normal));
  d.entries.emplace(key, THypertextEntry{std::move(normal), std::move(fullTarget)});
}

namespace {

std::function<void(const std::string&)>& LoadObserver() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

}  // namespace

void SetHypertextLoadObserver(std::function<void(const std::string& label)> observer) {
  LoadObserver() = std::move(observer);
}

void LoadHypertext(const std::string& label) {
  std::string line;
  if (!StartLabel(label, line)) return;
  if (LoadObserver()) LoadObserver()(label);
  do {
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) {
      AddHypertext(line, "");
    } else {
      AddHypertext(std::string_view(line).substr(0, bar), std::string_view(line).substr(bar));
    }
  } while (ReadNextLine(line));
}

// The search tries each entry by growing a run s of words from the word w at
// pos: first backwards while s occurs in the phrase but not at its start, then
// forwards while the phrase starts with s, until s is the whole phrase. So a
// phrase matches exactly when it equals the run of k words before w, w and m
// words after it, for the smallest k whose backward run starts the phrase.
// Those runs are built here once and looked up by phrase.
std::string HypertextAt(const TTextBuffer& buffer, std::uint32_t pos) {
  const TDictionary& d = Dictionary();
  const std::string w = UpperCase(buffer.WordAt(pos));
  if (w.empty() || w.size() > d.maxLength) return {};
  const std::size_t others = d.maxWords > 0 ? d.maxWords - 1 : 0;
  const auto back = WordsFrom(buffer, pos, [&](std::uint32_t p) { return buffer.PrevWordStart(p); }, others,
                              d.maxLength);
  const auto fwd = WordsFrom(buffer, pos, [&](std::uint32_t p) { return buffer.NextWordStart(p); }, others,
                             d.maxLength);
  const TOrderKey* best = nullptr;
  std::vector<std::string> backRuns;  // backRuns[k]: the k words before w, then w
  std::string backRun = w;
  for (std::size_t k = 0;; ++k) {
    backRuns.push_back(backRun);
    std::string run = backRun;
    for (std::size_t m = 0; run.size() <= d.maxLength; ++m) {
      const auto bucket = d.byPhrase.find(run);
      const bool earlierStart = bucket != d.byPhrase.end() &&
                                std::any_of(backRuns.begin(), backRuns.end() - 1, [&](const std::string& r) {
                                  return run.compare(0, r.size(), r) == 0;
                                });
      if (bucket != d.byPhrase.end() && !earlierStart) {
        const TOrderKey& key = *bucket->second.begin();
        if (best == nullptr || key < *best) best = &key;
      }
      if (m >= fwd.size()) break;
      run += " " + fwd[m];
    }
    if (k >= back.size()) break;
    backRun = back[k] + " " + backRun;
    if (backRun.size() > d.maxLength) break;
  }
  return best == nullptr ? std::string() : d.entries.at(*best).target;
}

std::optional<THypertextSpan> NextHypertextPhrase(const TTextBuffer& buffer, std::uint32_t pos,
                                                  std::uint32_t after) {
  const TDictionary& d = Dictionary();
  const std::uint8_t* t = buffer.Data();
  const std::uint32_t len = buffer.Length();
  if (d.entries.empty() || t == nullptr) return std::nullopt;
  // The word [start, end) that begins at or after p, if any.
  const auto wordFrom = [&](std::uint32_t p, std::uint32_t& start, std::uint32_t& end) {
    while (p < len && !TTextBuffer::IsWordChar(t[p])) ++p;
    if (p >= len) return false;
    start = p;
    while (p < len && TTextBuffer::IsWordChar(t[p])) ++p;
    end = p;
    return true;
  };
  const auto wordText = [&](std::uint32_t start, std::uint32_t end) {
    return UpperCase(TTextBuffer::StripCodes(std::string_view(reinterpret_cast<const char*>(t) + start, end - start)));
  };
  std::uint32_t p = std::min(pos, len);
  while (p > 0 && p < len && TTextBuffer::IsWordChar(t[p]) && TTextBuffer::IsWordChar(t[p - 1])) ++p;
  std::uint32_t start = 0, end = 0;
  while (wordFrom(p, start, end)) {
    std::string run;
    std::uint32_t found = 0;
    std::uint32_t at = start, wordStart = 0, wordEnd = 0;
    for (std::size_t words = 0; words < d.maxWords && wordFrom(at, wordStart, wordEnd); ++words) {
      const std::string w = wordText(wordStart, wordEnd);
      if (w.empty()) break;  // a word of caret codes only is no part of a phrase
      run = words == 0 ? w : run + " " + w;
      if (run.size() > d.maxLength) break;
      if (d.byPhrase.count(run) != 0) found = wordEnd;
      at = wordEnd;
    }
    if (found > after) return THypertextSpan{start, found};
    p = end;
  }
  return std::nullopt;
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
