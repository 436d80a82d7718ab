// Item analysis: figures from the class totals, and their text and CSV forms.
#include "records/item_analysis.h"

#include <algorithm>
#include <string_view>

#include "records/record_text.h"
#include "records/report_figures.h"

namespace mero {

namespace {

// Turns the class totals of a record and the task histograms into percentages and tables, and lays
// them out as text or CSV. AnalyseItems does the counting and sorting once; ItemReportText and
// ItemReportCsv only format its result, so the two agree. Labels, answer keys and task names pass
// through VisibleText on their way out, and CsvLine quotes the fields that need it.
constexpr int kBarWidth = 40;

// The ratio is scaled to hundredths of a percent before it is rounded: 1 of 4 gives 2500, then 25.
// A whole of 0 gives 0 instead of a division by zero.
double Percent(double part, double whole) { return whole > 0 ? RoundHalfAway(part / whole * 10000) / 100 : 0; }

// A text wider than the column is returned whole; the test also keeps the unsigned width -
// text.size() from wrapping round.
std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A quote inside a quoted field is written twice: a"b becomes "a""b".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// A student's own text as a spreadsheet cell: one that begins as a formula
// would (= + - @, a tab or a line end) gets a ' before it, so the sheet
// shows it as text instead of running it.
std::string CsvText(const std::string& text) {
  if (text.empty() || std::string_view("=+-@\t\r").find(text[0]) == std::string_view::npos) return text;
  return "'" + text;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\r\n";
}

// Rounds up, so a single run already shows a mark: 1 where most is 100 gives (40 + 99) / 100 = 1
// cell. runs must not exceed most, or the number of padding spaces would fall below zero.
std::string Bar(int runs, int most) {
  const int cells = most > 0 ? (runs * kBarWidth + most - 1) / most : 0;
  return std::string(static_cast<std::size_t>(cells), '#') + std::string(static_cast<std::size_t>(kBarWidth - cells), ' ');
}

}  // namespace

// Leaves files empty; while it is, ItemReportText says that there are no class statistics yet.
TItemAnalysis AnalyseItems(const TPerfRecord& record, const TTaskList& tasks) {
  TItemAnalysis a;
  a.exerciseName = record.exerciseName;
  a.exerciseVersion = record.exerciseVersion;
  a.runCount = record.runCount;
  a.date = record.date;
  for (const TPerfLabel& label : record.labels) {
    TItemQuestion q;
    q.label = label.name;
    // The sum must be complete before the next loop over the totals, which divides each count by
    // it.
    for (const TPerfEntry& e : label.totals) q.firstTries += e.count;
    q.facility = RoundHalfAway(ClassRightRatio(label.totals) * 10000) / 100;
    for (const TPerfEntry& e : label.totals) {
      q.answers.push_back(TItemAnswer{e.key, e.count, e.points, Percent(e.count, q.firstTries)});
    }
    std::stable_sort(q.answers.begin(), q.answers.end(),
                     [](const TItemAnswer& x, const TItemAnswer& y) { return x.count > y.count; });
    a.questions.push_back(std::move(q));
  }
  // Only the group count and the class figures of the statistics are used below, so an empty
  // record is passed.
  const TPerfRecord noRun;
  for (const TTask& task : tasks) {
    const TTaskStatistics stats = TaskStatistics(noRun, task);
    TItemTask t;
    t.name = task.name;
    t.groups = stats.groups;
    t.runs = stats.classRuns;
    t.mean = stats.classMean;
    t.meanPercent = stats.classMeanPercent;
    // Starting at the group count gives scores nobody reached a row too, and a higher score in the
    // histogram raises it: 5 groups and a recorded 7 give the rows 0 to 7.
    int top = t.groups;
    for (const TScoreCount& e : task.histogram) top = std::max(top, e.score);
    for (int score = 0; score <= top; ++score) {
      const TScoreCount* entry = task.histogram.Find(score);
      const int runs = entry != nullptr ? entry->runs : 0;
      t.scores.push_back(TItemScore{score, runs, Percent(runs, t.runs)});
    }
    a.tasks.push_back(std::move(t));
  }
  return a;
}

std::string ItemReportText(const TItemAnalysis& a) {
  // Every text but the figures comes from the data files, which any student
  // may write: none reaches the terminal with its control characters.
  std::string out = "Item analysis of " + VisibleText(a.exerciseName);
  if (!a.exerciseVersion.empty()) out += " " + VisibleText(a.exerciseVersion);
  out += ": " + std::to_string(a.runCount) + (a.runCount == 1 ? " run" : " runs") + " recorded";
  if (a.runCount > 0 && !a.date.empty()) out += ", the last on " + VisibleText(a.date);
  out += "\n";
  if (a.files.empty()) out += "No class statistics yet.\n";
  for (const std::string& file : a.files) out += "From " + file + "\n";
  for (const TItemQuestion& q : a.questions) {
    out += "\n" + VisibleText(q.label) + ": " + std::to_string(q.firstTries) +
           (q.firstTries == 1 ? " first try, " : " first tries, ") + TwoDecimals(q.facility) +
           "% right at the first try\n";
    for (const TItemAnswer& answer : q.answers) {
      out += RightAligned(std::to_string(answer.count), 7) + RightAligned(TwoDecimals(answer.percent) + "%", 9) +
             RightAligned(std::to_string(answer.points), 5) + (answer.points == 1 ? " point   " : " points  ") +
           // An empty free answer that matched no response is kept under an empty key.
           (answer.key.empty() ? std::string("(empty answer)") : VisibleText(answer.key)) + "\n";
    }
  }
  for (const TItemTask& t : a.tasks) {
    out += "\nTask " + VisibleText(t.name) + ": " + std::to_string(t.groups) +
           (t.groups == 1 ? " group, " : " groups, ") + std::to_string(t.runs) + (t.runs == 1 ? " run" : " runs");
    if (t.runs > 0) out += ", " + TwoDecimals(t.mean) + " groups right on average (" + TwoDecimals(t.meanPercent) + "%)";
    out += "\n";
    // Bars are scaled to the most frequent score of this task, not to its runs, so that score
    // fills the whole width and bar lengths of different tasks cannot be compared.
    int most = 0;
    for (const TItemScore& s : t.scores) most = std::max(most, s.runs);
    for (const TItemScore& s : t.scores) {
      out += RightAligned(std::to_string(s.score), 5) + " right |" + Bar(s.runs, most) + "| " + std::to_string(s.runs) + "\n";
    }
  }
  return out;
}

std::string ItemReportCsv(const TItemAnalysis& a) {
  // Each row below fills the same seven columns, with an empty string where a column does not
  // apply.
  std::string out = CsvLine({"record", "label", "key", "count", "percent", "points", "groups"});
  for (const TItemQuestion& q : a.questions) {
    const std::string label = VisibleText(q.label);
    out += CsvLine({"question", label, "", std::to_string(q.firstTries), TwoDecimals(q.facility), "", ""});
    for (const TItemAnswer& answer : q.answers) {
      // VisibleText comes first, so CsvText tests the text that will stand in the cell; CsvLine
      // quotes last, around any mark added.
      out += CsvLine({"answer", label, CsvText(VisibleText(answer.key)), std::to_string(answer.count),
                      TwoDecimals(answer.percent), std::to_string(answer.points), ""});
    }
  }
  for (const TItemTask& t : a.tasks) {
    const std::string name = VisibleText(t.name);
    out += CsvLine(
        {"task", name, "", std::to_string(t.runs), TwoDecimals(t.meanPercent), "", std::to_string(t.groups)});
    for (const TItemScore& s : t.scores) {
      out += CsvLine({"score", name, std::to_string(s.score), std::to_string(s.runs), TwoDecimals(s.percent), "", ""});
    }
  }
  return out;
}

}  // namespace mero
