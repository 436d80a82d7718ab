// The hypertext dictionary: normalised phrases, targets from list lines, the
// longest and then newest phrase around a position, and lists loaded again.
#include "exercise/hypertext.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "composer_fixture.h"
#include "exercise/text_buffer.h"

namespace mero {
namespace {

using testing::ComposerTest;

// Target found in text at the first occurrence of `at` (plus offset).
std::string TargetIn(const std::string& text, const std::string& at, int offset = 0) {
  TTextBuffer buffer;
  buffer.Append(text);
  const std::size_t pos = text.find(at);
  EXPECT_NE(pos, std::string::npos) << at;
  return HypertextAt(buffer, static_cast<std::uint32_t>(pos + offset));
}

class Hypertext : public ::testing::Test {
 protected:
  void SetUp() override {
    InitHypertext();
    AddHypertext("breach of contract", "|:BREACH");
    AddHypertext("Contract", "|:CONTRACT");
    AddHypertext("Offer/Acceptance", "");
    AddHypertext("  new,, phrase! ", "|:NEW");
  }
  void TearDown() override { DoneHypertext(); }
};

TEST_F(Hypertext, PhraseAroundThePosition) {
  struct Case {
    std::string text, at;
    int offset;
    std::string target;
  };
  const std::vector<Case> cases = {
      {"for breach of contract.", "contract", 2, "|:BREACH"},
      {"for breach of contract.", "breach", 0, "|:BREACH"},
      {"for breach of contract.", "of", 1, "|:BREACH"},
      {"the contract says", "contract", 0, "|:CONTRACT"},
      {"the contract says", " says", 0, "|:CONTRACT"},  // the space after a word
      {"the ^Bcontract^B says", "contract", 3, "|:CONTRACT"},
      {"breach of faith", "breach", 0, ""},
      {"CONTRACTS", "CONTRACTS", 0, ""},
      {"an offer\racceptance", "acceptance", 4, ":OFFER/ACCEPTANCE"},
      {"an offer\racceptance", "offer", 0, ":OFFER/ACCEPTANCE"},
      {"an offer\r", "offer", 0, ""},
      {"  contract", "  ", 0, ""},
      {"a NEW phrase", "phrase", 0, "|:NEW"},
  };
  for (const Case& c : cases) EXPECT_EQ(TargetIn(c.text, c.at, c.offset), c.target) << c.text << " @ " << c.at;
  EXPECT_EQ(HypertextOf("Breach of Contract"), "|:BREACH");
  EXPECT_EQ(HypertextOf("dragon"), "");
  EXPECT_EQ(HypertextOf(""), "");
}

TEST_F(Hypertext, LongestFirstThenNewest) {
  AddHypertext("CONTRACT", "|:SECOND");
  EXPECT_EQ(HypertextOf("contract"), "|:SECOND");
  EXPECT_EQ(DumpHypertext(),
            "BREACH OF CONTRACT -> |:BREACH\n"
            "OFFER ACCEPTANCE -> :OFFER/ACCEPTANCE\n"
            "NEW PHRASE -> |:NEW\n"
            "CONTRACT -> |:SECOND\n"
            "CONTRACT -> |:CONTRACT\n");
  // Adding an entry that is already there makes it the newest, once.
  AddHypertext("contract", "|:CONTRACT");
  EXPECT_EQ(HypertextOf("contract"), "|:CONTRACT");
  EXPECT_EQ(HypertextCount(), 5);
}

// The search as a plain loop over the entries in order, word by word.
std::string ReferenceHypertextAt(const TTextBuffer& buffer, std::uint32_t pos) {
  std::vector<std::pair<std::string, std::string>> entries;
  const std::string dump = DumpHypertext();
  for (std::size_t start = 0; start < dump.size();) {
    const std::size_t end = dump.find('\n', start);
    const std::string line = dump.substr(start, end - start);
    const std::size_t arrow = line.find(" -> ");
    entries.emplace_back(line.substr(0, arrow), line.substr(arrow + 4));
    start = end + 1;
  }
  const auto at = [](const std::string& phrase, const std::string& s) -> std::size_t {
    const std::size_t p = s.empty() ? std::string::npos : phrase.find(s);
    return p == std::string::npos ? 0 : p + 1;
  };
  const std::string w = UpperCase(buffer.WordAt(pos));
  for (const auto& [phrase, target] : entries) {
    std::uint32_t back = pos;
    std::uint32_t fwd = pos;
    std::string s = w;
    std::size_t p = at(phrase, s);
    while (p > 1) {
      back = buffer.PrevWordStart(back);
      s = UpperCase(buffer.WordAt(back)) + " " + s;
      p = at(phrase, s);
    }
    while (p != 0) {
      if (p == 1 && s.size() == phrase.size()) return target;
      fwd = buffer.NextWordStart(fwd);
      s += " " + UpperCase(buffer.WordAt(fwd));
      p = at(phrase, s);
    }
  }
  return {};
}

// Random words, phrases and texts of a few short words and the gaps between them.
struct TRandomWords {
  explicit TRandomWords(unsigned seed) : rng(seed) {}
  std::string Word() { return Pick(words); }
  std::string Text() {
    std::string text = Word();
    for (int n = static_cast<int>(rng() % 8); n > 0; --n) text += Pick(gaps) + Word();
    return text;
  }
  std::string Pick(const std::vector<std::string>& from) { return from[rng() % from.size()]; }
  std::mt19937 rng;
  const std::vector<std::string> words = {"a", "b", "ab", "ba", "c"};
  const std::vector<std::string> gaps = {" ", "\r", ". ", "^B", " ^U"};
};

TEST_F(Hypertext, AgreesWithTheWordByWordSearch) {
  TRandomWords r(7);
  for (int round = 0; round < 200; ++round) {
    InitHypertext();
    for (int e = 0; e < 12; ++e) {
      std::string phrase = r.Word();
      for (int n = static_cast<int>(r.rng() % 4); n > 0; --n) phrase += " " + r.Word();
      AddHypertext(phrase, "|:T" + std::to_string(e));
    }
    const std::string text = r.Text();
    TTextBuffer buffer;
    buffer.Append(text);
    for (std::uint32_t pos = 0; pos <= text.size(); ++pos) {
      ASSERT_EQ(HypertextAt(buffer, pos), ReferenceHypertextAt(buffer, pos)) << text << " @ " << pos;
    }
  }
}

// Stepping through the phrases as Tab does: each span's words, in order.
std::vector<std::string> Steps(const std::string& text) {
  TTextBuffer buffer;
  buffer.Append(text);
  std::vector<std::string> out;
  std::optional<THypertextSpan> span = NextHypertextPhrase(buffer, 0);
  while (span) {
    out.push_back(text.substr(span->start, span->end - span->start));
    span = NextHypertextPhrase(buffer, span->start + 1, span->end);
  }
  return out;
}

TEST_F(Hypertext, NextPhraseStepsThroughEveryPhraseOfTheText) {
  const struct {
    const char* text;
    std::vector<std::string> steps;
  } cases[] = {
      {"the contract says", {"contract"}},
      {"a breach of contract.", {"breach of contract"}},   // the longest from its first word
      {"Breach\rof ^Bcontract^B, then offer acceptance", {"Breach\rof ^Bcontract^B", "offer acceptance"}},
      {"no phrase here", {}},
      {"contracts", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Steps(c.text), c.steps) << c.text;
  // A phrase that begins inside another and reaches past it is a step of its own.
  AddHypertext("of contract law", "|:LAW");
  EXPECT_EQ(Steps("breach of contract law"), (std::vector<std::string>{"breach of contract", "of contract law"}));
}

TEST_F(Hypertext, EveryWordAClickOpensIsInsideAStep) {
  TRandomWords r(11);
  for (int round = 0; round < 300; ++round) {
    InitHypertext();
    for (int e = 0; e < 6; ++e) {
      // No word twice in a row: the look-up repeats the first and last words of a text when it
      // runs past its ends, which would make such a phrase match where no run of words spells it.
      std::string last = r.Word(), phrase = last;
      for (int n = static_cast<int>(r.rng() % 3); n > 0; --n) {
        std::string next = r.Word();
        if (next == last) continue;
        phrase += " " + next;
        last = next;
      }
      AddHypertext(phrase, "|:T" + std::to_string(e));
    }
    const std::string text = r.Text();
    TTextBuffer buffer;
    buffer.Append(text);
    std::vector<THypertextSpan> spans;
    for (auto s = NextHypertextPhrase(buffer, 0); s; s = NextHypertextPhrase(buffer, s->start + 1, s->end))
      spans.push_back(*s);
    for (std::uint32_t pos = 0; pos < text.size(); ++pos) {
      if (!TTextBuffer::IsWordChar(static_cast<std::uint8_t>(text[pos])) || HypertextAt(buffer, pos).empty()) continue;
      const bool reached = std::any_of(spans.begin(), spans.end(), [&](const THypertextSpan& s) {
        return s.start <= pos && pos < s.end;
      });
      std::string shown;
      for (const THypertextSpan& s : spans) shown += "[" + std::to_string(s.start) + "," + std::to_string(s.end) + ")";
      ASSERT_TRUE(reached) << ::testing::PrintToString(text) << " @ " << pos << " -> " << HypertextAt(buffer, pos)
                           << " spans " << shown << "\n" << DumpHypertext();
    }
  }
}

TEST_F(ComposerTest, ListsFromLabels) {
  LoadHypertext(":GLOBAL.HL");
  LoadHypertext(":NOSUCH.HL");
  EXPECT_EQ(DumpHypertext(),
            "OFFER ACCEPTANCE -> |:OA\n"
            "CONTRACT -> |:LATER\n"
            "CONTRACT -> :CONTRACT\n");
  LoadHypertext(":GLOBAL.HL");  // loaded again with every page that includes it
  EXPECT_EQ(HypertextCount(), 3);
  EXPECT_EQ(HypertextOf("contract"), "|:LATER");
}

}  // namespace
}  // namespace mero
