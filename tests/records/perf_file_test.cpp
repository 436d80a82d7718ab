// Performance data: entry lists and keys, reading .PET text (whole, damaged
// and absurd), and the merged text written back.
#include "records/perf_file.h"

#include <gtest/gtest.h>

#include "records/temp_dir.h"

namespace mero {
namespace {

using test::CrLf;

// Checks how performance entries are counted and how .PET text is read, merged and written back.
// ReadText takes a whole text and drops its header line first, because ReadPerfBody starts at the
// exercise name; tests that call ReadPerfBody directly pass text without that line. A label keeps
// the figures read from files in its totals, apart from this run's answers, and the two are joined
// when entries are merged or written. EntriesOf turns a list into one string of key=count/points,
// so one comparison covers both content and order.
TPerfRecord ReadText(const std::string& text) {
  TPerfRecord record;
  TTextLines lines(text);
  std::string first;
  lines.ReadLine(first);
  ReadPerfBody(lines, record);
  return record;
}

std::string EntriesOf(const TPerfEntries& entries) {
  std::string out;
  for (const TPerfEntry& e : entries) {
    out += e.key + "=" + std::to_string(e.count) + "/" + std::to_string(e.points) + " ";
  }
  return out;
}

// "yes" and "YES" share one entry: 1 + 3 gives the count 4, while the points stay 2 and the later
// 9 is dropped. Keys come out in upper case, in the order they were first added.
TEST(PerfRecord, KeysDifferingInCaseAreOneAndPointsStayFirstSeen) {
  TPerfEntries entries;
  AddEntry(entries, "yes", 1, 2);
  AddEntry(entries, "YES", 3, 9);
  AddEntry(entries, "No", 1, 0);
  EXPECT_EQ(EntriesOf(entries), "YES=4/2 NO=1/0 ");
}

// The file's totals hold B before A, but A was answered in this run, so it moves to the front with
// 2 + 1 = 3. Its points come from the run (1), not from the totals (3).
TEST(PerfRecord, MergePutsThisRunFirstAndAddsCounts) {
  TPerfRecord record;
  TPerfLabel& label = FindOrAddLabel(record, ":q1");
  AddEntry(label.totals, "B", 5, 0);
  AddEntry(label.totals, "A", 2, 3);
  // ":Q1" must find the label added as ":q1"; a second label would leave the run's answer out of
  // the merge checked below.
  RecordAnswer(record, ":Q1", "a", 1);
  EXPECT_EQ(record.labels.Count(), 1u);
  EXPECT_EQ(EntriesOf(MergedEntries(label)), "A=3/1 B=5/0 ");
}

TEST(PerfRecord, CountsStopAtTheLargest16BitValue) {
  TPerfEntries entries;
  AddEntry(entries, "A", 32767, 1);
  AddEntry(entries, "A", 1, 1);
  EXPECT_EQ(entries[0].count, 32767);
}

TEST(PerfFile, OversizedNumbersReadAsTheLargestCountNeverNegative) {
  // A file written elsewhere may hold counts past 16 bits; wrapping them made
  // the next rewrite store a different number.
  TPerfRecord record;
  // Points are limited in the same way as counts: 40000 and 99999 both read as 32767.
  TTextLines lines(CrLf({"DEMO", "1.0", "1", "12/01/26", "1", ":Q1", "1", "Y", "40000", "99999"}));
  ReadPerfBody(lines, record);
  ASSERT_EQ(record.labels.Count(), 1u);
  EXPECT_EQ(EntriesOf(record.labels[0].totals), "Y=32767/32767 ");
}

// Counts stop at 32767, but how many labels and entries a file holds is read
// and written in full: a class file past 32767 labels keeps every one.
TEST(PerfFile, MoreThan32767LabelsOrEntriesAreAllKept) {
  // Must be above 32767, or a list length cut to the limit for counts would go unnoticed.
  constexpr int kMany = 40000;
  std::string manyLabels = "DEMO\r\n1.0\r\n1\r\n12/01/26\r\n" + std::to_string(kMany) + "\r\n";
  for (int i = 0; i < kMany; ++i) manyLabels += ":L" + std::to_string(i) + "\r\n1\r\nY\r\n1\r\n1\r\n";
  std::string manyEntries = "DEMO\r\n1.0\r\n1\r\n12/01/26\r\n1\r\n:Q1\r\n" + std::to_string(kMany) + "\r\n";
  for (int i = 0; i < kMany; ++i) manyEntries += "K" + std::to_string(i) + "\r\n1\r\n0\r\n";
  for (const std::string* body : {&manyLabels, &manyEntries}) {
    TPerfRecord record;
    TTextLines lines(*body);
    ReadPerfBody(lines, record);
    // The first text has many labels with one entry each, the second has one label with many
    // entries, so each is measured where its large number lies.
    const std::size_t items = body == &manyLabels ? record.labels.Count() : record.labels[0].totals.Count();
    EXPECT_EQ(items, static_cast<std::size_t>(kMany));
    // Written back and read again, nothing is lost.
    const TPerfRecord again = ReadText(FormatPerfFile(record));
    // The comparison is between two written texts, which covers names, order and figures at once.
    EXPECT_EQ(FormatPerfFile(again), FormatPerfFile(record));
  }
}

TEST(PerfFile, ReadsLabelsAndEntriesAndAddsRunCount) {
  TPerfRecord record;
  // The run count of the text is added to the one already held, 2 + 3 = 5, while name, version and
  // date are taken over from the text.
  record.runCount = 2;
  TTextLines lines(CrLf({"DEMO", "1.0", "3", "01/02/95", "2", ":Q1", "2", "Y", "4", "1", "N",
                         "1", "0", ":Q2", "0"}));
  ReadPerfBody(lines, record);
  EXPECT_EQ(record.exerciseName, "DEMO");
  EXPECT_EQ(record.exerciseVersion, "1.0");
  EXPECT_EQ(record.runCount, 5);
  EXPECT_EQ(record.date, "01/02/95");
  ASSERT_EQ(record.labels.Count(), 2u);
  EXPECT_EQ(EntriesOf(record.labels[0].totals), "Y=4/1 N=1/0 ");
  EXPECT_TRUE(record.labels[1].totals.Empty());
}

TEST(PerfFile, LabelsInAnotherOrderThanTheRecordsAreFoundAndAddedOnce) {
  // The rewrite reads back a file that lists the record's labels in its own
  // order, with labels other workstations added in between, twice over.
  TPerfRecord record;
  // These answers belong to the run and do not enter the totals, so the totals checked below show
  // only what the text held.
  for (const char* name : {":A", ":B", ":C"}) RecordAnswer(record, name, "Y", 1);
  TTextLines lines(CrLf({"DEMO", "1.0", "1", "01/02/95", "6", ":C", "1", "Y", "1", "1", ":x", "0",
                         ":a", "1", "N", "2", "0", ":B", "1", "Y", "3", "1", ":a", "1", "N", "1", "0",
                         ":X", "1", "Z", "4", "0"}));
  ReadPerfBody(lines, record);
  std::string names;
  for (const TPerfLabel& label : record.labels) names += label.name + " ";
  // The record's own labels keep their places; ":x" and ":X" become one new label at the end, in
  // upper case.
  EXPECT_EQ(names, ":A :B :C :X ");
  // ":a" occurs twice in the text, and its counts add up: 2 + 1 = 3.
  EXPECT_EQ(EntriesOf(record.labels[0].totals), "N=3/0 ");
  EXPECT_EQ(EntriesOf(record.labels[1].totals), "Y=3/1 ");
  EXPECT_EQ(EntriesOf(record.labels[2].totals), "Y=1/1 ");
  EXPECT_EQ(EntriesOf(record.labels[3].totals), "Z=4/0 ");
}

TEST(PerfFile, DamagedTextsEndEarlyWithoutHarm) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t labels;
    int runCount;
  };
  // Each text has a first line for ReadText to drop. Labels are counted as far as they were really
  // read, whatever number the text promises: 30000 announced and one present gives 1. The garbage
  // case passes its length because the literal holds zero bytes, and splits "\xfe" from "9" so
  // that the digit is not taken into the hex escape.
  const Case cases[] = {
      {"empty", "", 0, 0},
      {"only the first line", CrLf({"MERO Performance info"}), 0, 0},
      {"truncated in an entry",
       CrLf({"X", "D", "1", "1", "01/01/95", "1", ":Q1", "3", "A", "1"}), 1, 1},
      {"absurd label count", CrLf({"X", "D", "1", "1", "01/01/95", "30000", ":Q1", "0"}), 1, 1},
      {"absurd entry count", CrLf({"X", "D", "1", "1", "01/01/95", "1", ":Q1", "32000"}), 1, 1},
      {"non-digits read as digit runs", CrLf({"X", "D", "1", "x7y", "01/01/95", "none"}), 0, 7},
      {"binary garbage", std::string("X\r\n\x01\xff\x00\x1a\r\nV\r\n\xfe" "9\x00\r\n", 16), 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TPerfRecord record = ReadText(c.text);
    EXPECT_EQ(record.labels.Count(), c.labels);
    EXPECT_EQ(record.runCount, c.runCount);
  }
}

TEST(PerfFile, WrittenTextRoundTripsAndKeepsLabelsWithoutEntries) {
  TPerfRecord record;
  record.exerciseName = "DEMO";
  record.exerciseVersion = "1.0";
  record.runCount = 1;
  record.date = "03/14/95";
  FindOrAddLabel(record, ":Q0");  // from the baseline, no entries now
  RecordAnswer(record, ":Q1", "Y", 1);
  const std::string text = FormatPerfFile(record);
  // After the date come the number of labels and, for each label, its name, its number of entries
  // and three lines per entry: key, count, points. ":Q0" still needs its "0" line, or the reader
  // would take the next label's name for a number.
  EXPECT_EQ(text, CrLf({"MERO Performance info", "DEMO", "1.0", "1", "03/14/95", "2", ":Q0",
                        "0", ":Q1", "1", "Y", "1", "1"}));
  const TPerfRecord again = ReadText(text);
  ASSERT_EQ(again.labels.Count(), 2u);
  // What was this run's answer when written is read back as part of the totals.
  EXPECT_EQ(EntriesOf(again.labels[1].totals), "Y=1/1 ");
}

}  // namespace
}  // namespace mero
