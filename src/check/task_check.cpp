// Tasks built one at a time by the records' own task builder, so every
// faulty task is found, not only the first.
#include "check/task_check.h"

#include "engine/question_block.h"
#include "engine/question_context.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"
#include "records/task_list.h"
#include "services/program_end.h"

namespace mero {

namespace {

bool StoredLines(const std::string& label, std::vector<std::string>& lines) {
  lines.clear();
  if (!LabelExists(label)) return false;
  const int count = CountLabelLines(label);
  for (int i = 1; i <= count; ++i) lines.push_back(GetLabelLine(label, i));
  return true;
}

// The .Groups line of the task that holds the faulty range.
TPlace RangeFaultPlace(TCheckContext& ctx, const std::string& groupsLabel) {
  std::vector<std::string> lines;
  StoredLines(groupsLabel, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (int g = 1; g <= ListCount(lines[i]); ++g) {
      std::string error;
      ExpandGroupRange(Trim(ListItem(lines[i], g)), error);
      if (!error.empty()) return ctx.sources.StoredPlace(groupsLabel, static_cast<int>(i) + 1);
    }
  }
  return ctx.sources.LabelPlace(groupsLabel);
}

// Why a run never records the first try of question, or "" when it may:
// a group counts only the questions a run records.
std::string NeverRecorded(const std::string& question) {
  QuestionContext& q = CurrentQuestion();
  q.Reset();
  q.currentLabel = question;
  try {
    ParseQuestionBlock(question);
  } catch (const ProgramEnd&) {
    return {};  // the fault is reported where the walk meets it
  }
  if (q.kind == QuestionKind::TextPage) return "a text page";
  if (q.kind == QuestionKind::ChooseAll && q.showChoices) return "a choose-all question";
  if (q.questionPoints <= 0) return "a question worth no points (no response has a '!')";
  return {};
}

void CheckGroups(TCheckContext& ctx, const TTask& task) {
  const std::string groupsLabel = task.name + ".Groups";
  for (const std::string& group : task.groups) {
    std::vector<std::pair<std::string, std::string>> unrecorded;  // question, why
    for (int i = 1; i <= ListCount(group); ++i) {
      const std::string question = ":" + UpperCase(Trim(ListItem(group, i)));
      ctx.MarkUsed(question);
      if (ctx.Exists(question)) {
        const std::string why = NeverRecorded(question);
        if (!why.empty()) unrecorded.emplace_back(question, why);
        continue;
      }
      ctx.report.Error(ctx.sources.PlaceHolding(groupsLabel, question.substr(1)),
                       "the group " + group + " of task " + task.name + " names " + question +
                           ", which does not exist: the group can never be right");
    }
    const bool all = static_cast<int>(unrecorded.size()) == ListCount(group);
    for (const auto& [question, why] : unrecorded) {
      ctx.report.Warning(ctx.sources.PlaceHolding(groupsLabel, question.substr(1)),
                         "the group " + group + " of task " + task.name + " names " + question + ", " + why +
                             ", whose answers a run never records: " +
                             (all ? "the group is never answered, so no student gets it right"
                                  : "the group counts only its other questions"));
    }
  }
}

}  // namespace

void CheckTasks(TCheckContext& ctx) {
  std::vector<std::string> concepts;
  if (!StoredLines(":CONCEPTS", concepts)) return;
  for (std::size_t n = 0; n < concepts.size(); ++n) {
    for (int item = 1; item <= ListCount(concepts[n]); ++item) {
      const std::string name = Trim(ListItem(concepts[n], item));
      if (name.empty()) continue;
      const std::string groupsLabel = ":" + UpperCase(name) + ".Groups";
      // The builder sees this one task: its faults are found one by one.
      const TLabelLines lines = [&](const std::string& label, std::vector<std::string>& out) {
        if (label == ":CONCEPTS") {
          out = {name};
          return true;
        }
        return StoredLines(label, out);
      };
      TTaskList tasks;
      const std::string fault = BuildTaskList(lines, tasks);
      ctx.MarkUsed(groupsLabel);
      ctx.MarkUsed(":" + name + ".detail");
      if (!fault.empty()) {
        const TPlace place = LabelExists(groupsLabel) ? RangeFaultPlace(ctx, groupsLabel)
                                                      : ctx.sources.StoredPlace(":CONCEPTS", static_cast<int>(n) + 1);
        ctx.report.Error(place, fault + " (the concept report at the end of the run stops the program)");
        continue;
      }
      for (const TTask& task : tasks) CheckGroups(ctx, task);
    }
  }
}

}  // namespace mero
