// The in-memory label index: the hash lookup and the prefix query give exactly
// what a linear search in file order gives, and the last entry is never a label.
#include "exercise/label_index.h"

#include <gtest/gtest.h>

#include "exercise/label_buckets.h"
#include "exercise/name_hash.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace mero {
namespace {

// The empty name is never looked up.
long LinearFind(const TLabelIndex& index, const std::string& name) {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i + 1 < index.Size(); ++i) {
    if (index[i].name == name) return static_cast<long>(i);
  }
  return -1;
}

std::vector<std::size_t> LinearPrefix(const TLabelIndex& index, const std::string& prefix) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i + 1 < index.Size(); ++i) {
    const std::string_view n = index[i].name;
    if (!n.empty() && n.compare(0, prefix.size(), prefix) == 0) found.push_back(i);
  }
  return found;
}

TEST(LabelIndex, HashAndPrefixAgreeWithALinearSearch) {
  TLabelIndex index;
  std::uint32_t seed = 3;
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Few distinct names, many repeats, some empty, some high CP437 bytes.
    std::string name = "Q" + std::to_string((seed >> 10) % 60);
    const unsigned kind = (seed >> 20) % 6;
    if (kind == 1) name += ".A";
    if (kind == 2) name += "-A-1";
    if (kind == 3) name = "";
    if (kind == 4) name += "\x82";
    names.push_back(name);
    index.Add(name, i);
  }
  index.Add("", 3000);
  for (const std::string probe : {"Q1", "Q1.A", "Q59-A-1", "Q7\x82", "Q60", "", "Q"}) {
    EXPECT_EQ(index.Find(probe), LinearFind(index, probe)) << probe;
  }
  for (const std::string& name : names) EXPECT_EQ(index.Find(name), LinearFind(index, name));
  for (const std::string prefix : {"", "Q", "Q1", "Q1.", "Q5-", "Q3\x82", "R"}) {
    std::vector<std::size_t> found;
    index.FindPrefix(prefix, found);
    EXPECT_EQ(found, LinearPrefix(index, prefix)) << prefix;
  }
}

TEST(LabelIndex, TheBaseHashOfANameInPlaceIsThatOfItsBase) {
  // Names with their mark anywhere in the first word or after it, none, and
  // names that end right at the end of the readable bytes.
  const std::string names[] = {"", "Q", "Q1", "Q1.", "Q1.A", ".A", "-", "Q123456.HINT", "Q1234567",
                               "Q1234567.A", "Q12345678", "QUESTION-NINE.A", "A-B.C", "LONGNAMEWITHOUTMARKS",
                               "\x82\xff.x", "ABCDEFG-", "ABCDEFGH-"};
  for (const std::string& name : names) {
    for (const std::string tail : {"", "xyz", "0123456789", "xx.", "-", "x.yyyyyyyyy", "-zzzzzzzz"}) {
      const std::string bytes = name + tail;
      EXPECT_EQ(BaseHash(bytes.data(), name.size(), bytes.data() + bytes.size()), NameHash(BaseOf(name)))
          << name << "+" << tail;
    }
  }
}

TEST(LabelIndex, ALargeIndexBucketedInPartsFindsTheFirstOfEqualNames) {
  // Enough names for the buckets to be made by several threads, each taking
  // a part of the entries; every name recurs in later parts, some are empty.
  TLabelIndex index;
  std::unordered_map<std::string, long> first;
  constexpr int kEntries = 300000;
  for (long i = 0; i < kEntries; ++i) {
    const std::string name = i % 97 == 0 ? "" : "N" + std::to_string((i * 7919) % 70001);
    index.Add(name, static_cast<std::int32_t>(i));
    if (!name.empty()) first.emplace(name, i);
  }
  index.Add("", kEntries);
  for (const auto& [name, at] : first) ASSERT_EQ(index.Find(name), at) << name;
  EXPECT_EQ(index.Find("N70001"), -1);
  EXPECT_EQ(index[123457].name, "N" + std::to_string((123457L * 7919) % 70001));
  EXPECT_EQ(index[123457].offset, 123457);
}

TEST(LabelIndex, ABucketCrowdedByTheTagsOfOneBaseStillFindsEveryName) {
  // Thousands of tags of one question share a base, so they crowd one
  // bucket among many sparse ones: each name, each missing one and the
  // tag query still give the linear answer.
  TLabelIndex index;
  std::unordered_map<std::string, long> first;
  long at = 0;
  auto add = [&](const std::string& name) {
    index.Add(name, static_cast<std::int32_t>(at));
    first.emplace(name, at++);
  };
  for (int i = 0; i < 6000; ++i) {
    add("ONE." + std::to_string(i));
    add("B" + std::to_string(i));
    if (i % 3 == 0) add("ONE-" + std::to_string(i));
  }
  add("ONE");
  add("ONE.7");  // a later copy: the first is found
  index.Add("", static_cast<std::int32_t>(at));
  for (const auto& [name, where] : first) ASSERT_EQ(index.Find(name), where) << name;
  for (const std::string missing : {"ONE.6000", "ONE-1", "B6000", "ONE.", "TWO.1"}) {
    EXPECT_EQ(index.Find(missing), -1) << missing;
  }
  for (const std::string prefix : {"ONE.", "ONE-", "B1."}) {
    std::vector<std::size_t> found;
    index.FindPrefix(prefix, found);
    EXPECT_EQ(found, LinearPrefix(index, prefix)) << prefix;
  }
}

TEST(LabelIndex, TagQueriesAgreeWithALinearSearchAsTheirAnswersChangeHands) {
  // Tag prefixes (ending in '.' or '-') are answered by a look at every name
  // first and from groups after some: both give the linear answer, also for
  // entries added after the groups were made.
  TLabelIndex index;
  std::uint32_t seed = 11;
  auto addSome = [&](int n) {
    for (int i = 0; i < n; ++i) {
      seed = seed * 1103515245u + 12345u;
      std::string name = "Q" + std::to_string((seed >> 10) % 40);
      const unsigned kind = (seed >> 20) % 7;
      if (kind == 1) name += ".A";
      if (kind == 2) name += "-A";
      if (kind == 3) name += "-A.B";
      if (kind == 4) name += ".";
      if (kind == 5) name = "";
      index.Add(name, i);
    }
  };
  addSome(2000);
  std::vector<std::string> prefixes;
  for (int q = 0; q < 40; ++q) {
    for (const char* mark : {".", "-"}) prefixes.push_back("Q" + std::to_string(q) + mark);
    prefixes.push_back("Q" + std::to_string(q) + "-A.");
  }
  for (int round = 0; round < 2; ++round) {
    for (const std::string& prefix : prefixes) {
      std::vector<std::size_t> found;
      index.FindPrefix(prefix, found);
      ASSERT_EQ(found, LinearPrefix(index, prefix)) << prefix << " round " << round;
    }
    addSome(500);
  }
}

TEST(LabelIndex, TheLastEntryIsNeverALabel) {
  // A foreign file may give its end entry a name; it is still only the end.
  TLabelIndex index;
  index.Add("A", 30);
  index.Add("B", 30);
  index.Add("END", 40);
  EXPECT_EQ(index.Find("A"), 0);
  EXPECT_EQ(index.Find("B"), 1);
  EXPECT_EQ(index.Find("END"), -1);
  std::vector<std::size_t> found;
  index.FindPrefix("", found);
  EXPECT_EQ(found, (std::vector<std::size_t>{0, 1}));
  // Adding after a query keeps both views current.
  index.Add("", 50);
  EXPECT_EQ(index.Find("END"), 2);
  found.clear();
  index.FindPrefix("E", found);
  EXPECT_EQ(found, (std::vector<std::size_t>{2}));
  index.Clear();
  EXPECT_EQ(index.Find("A"), -1);
}

}  // namespace
}  // namespace mero
