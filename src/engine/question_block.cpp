// The question block parse: reserved tags, kinds, responses and captions.
#include "engine/question_block.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/bridge.h"
#include "engine/branching.h"
#include "engine/lesson_error.h"
#include "engine/present_label.h"
#include "engine/question_context.h"
#include "engine/tag_name_rule.h"
#include "exercise/label_store.h"
#include "exercise/page_composer.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

// Lists local to one scan.
struct ScanLists {
  std::vector<std::string> extraTags;  // tag labels that are not reserved tags, in order
  BranchLists branches;
};

// Clears what a scan builds up from nothing. maxTries is left alone because it carries over
// between questions, and the response slots keep their old contents until AddResponse clears each
// one it takes. limitLabel may be stale too, but with limitTries at 0 ApplyTryLimit does not read
// it.
void ClearForScan(QuestionContext& q) {
  q.report = q.giveUpText = q.hintText = q.list = q.hypertext = q.help = false;
  q.noMatchText = q.endText = q.print = q.showChoices = q.moreText = q.limitMessage = false;
  q.hintUsed = q.gaveUp = false;
  q.limitTries = 0;
  q.responseCount = 0;
  q.questionPoints = 0;
  q.captionList.clear();
  q.progressiveList.clear();
  q.unreadTags.clear();
  q.kind = QuestionKind::TextPage;
}

void ReadNumChoices(QuestionContext& q, const std::string& tagLabel) {
  const std::string line = TagLine1(tagLabel);
  q.low = StrToNum(ListItem(line, 1));
  q.high = StrToNum(ListItem(line, 2));
  if (q.low >= q.high) {
    LessonError("The NumChoices is not in the correct format", tagLabel, line);
  }
  // Mirrors the .CHOICES case in ApplyTag: whichever of the two tags comes second finds the kind
  // the first one left and turns it into ChooseAll, so their order in the block does not matter.
  q.kind = q.kind == QuestionKind::FreeResponse ? QuestionKind::ChooseAll : QuestionKind::Number;
}

// Reserved tags that only set a flag of the question.
struct FlagTag {
  std::string_view tag;
  bool QuestionContext::*flag;
};

constexpr FlagTag kFlagTags[] = {
    {".END", &QuestionContext::endText},         {".HELP", &QuestionContext::help},
    {".HINT", &QuestionContext::hintText},       {".GIVEUP", &QuestionContext::giveUpText},
    {".LIMITMESSAGE", &QuestionContext::limitMessage}, {".MORE", &QuestionContext::moreText},
    {".NOMATCH", &QuestionContext::noMatchText}, {".PRINT", &QuestionContext::print},
    {".LIST", &QuestionContext::list},           {".HYPERTEXT", &QuestionContext::hypertext},
    {".REPORT", &QuestionContext::report},       {".SHOWCHOICES", &QuestionContext::showChoices},
};

// Reserved tags that other parts of the program read when they need them.
constexpr std::string_view kInertTags[] = {".CONCEPT", ".REPLACES", ".UNIQUE"};

// Applies one listed tag of the block.
void ApplyTag(QuestionContext& q, ScanLists& lists, std::string_view tag, const std::string& tagLabel) {
  for (const FlagTag& f : kFlagTags) {
    if (tag == f.tag) {
      // The table holds pointers to members, so a new plain flag needs a table row and a line in
      // ClearForScan, but no branch here.
      q.*f.flag = true;
      return;
    }
  }
  for (const std::string_view inert : kInertTags) {
    if (tag == inert) return;
  }
  if (tag == ".CHOICES") {
    q.kind = q.kind == QuestionKind::Number ? QuestionKind::ChooseAll : QuestionKind::FreeResponse;
  } else if (tag == ".LIMITTRIES") {
    q.limitTries = StrToNum(TagLine1(tagLabel));
    q.limitLabel = GetLabelLine(tagLabel, 2).substr(0, kLimitLabelMax);
  } else if (tag == ".MAXTRIES") {
    q.maxTries = StrToNum(TagLine1(tagLabel));
  } else if (tag == ".NEXTQUESTION" || tag == ".NQ") {
    lists.branches.nextQuestion = TagLine1(tagLabel);
  } else if (tag == ".NUMCHOICES" || tag == ".NC") {
    ReadNumChoices(q, tagLabel);
  } else if (tag == ".OPTIONS") {
    Bridge().AddOptionKeysFromLabel(tagLabel, [](const std::string& action) { RunOptionKeyAction(action); });
  } else if (tag == ".PROGRESSIVERESPONSE") {
    q.progressiveList = TagLine1(tagLabel).substr(0, kListMax);
  } else if (tag == ".REPEAT") {
    lists.branches.repeat = TagLine1(tagLabel);
  } else if (tag == ".SUBQUESTION" || tag == ".SQ") {
    lists.branches.subQuestion = TagLine1(tagLabel);
  } else if (tag == ".MAXPOINTS") {
    SetMaximumPoints(StrToNum(TagLine1(tagLabel)));
  } else {
    // An unlisted tag is taken as a response tag. The whole label is kept, since TagNameRule later
    // reads both name and points from it.
    lists.extraTags.push_back(tagLabel);
  }
}

// Must be called once per response and in the same order, because ListItem(captionList, k) is
// later read as the caption of response k.
void AppendCaption(QuestionContext& q, const std::string& tagName) {
  std::string caption = ComposedText("<" + tagName + ">");
  if (q.captionList.empty()) {
    q.captionList = caption;
  } else {
    q.captionList += '|';
    q.captionList += caption;
  }
}

// Responses of choice and number questions from the extra tags.
void ResponsesFromExtraTags(QuestionContext& q, const std::vector<std::string>& extraTags) {
  for (const std::string& item : extraTags) {
    const TagNameAndPoints tag = TagNameRule(item);
    if (tag.name.empty()) continue;
    // Choice questions accept one-character names only, while number questions also need names
    // such as 10.
    if (tag.name.size() == 1 || q.kind == QuestionKind::Number) {
      AppendCaption(q, tag.name);
      AddResponse(item, tag.name, tag.points);
      continue;
    }
    LessonError("The following extra response tags were found", item, tag.name);
  }
}

// The remaining extra tags of a choose-all question with show choices.
void ChooseAllChoices(QuestionContext& q, const std::vector<std::string>& remaining) {
  // Highest points seen since the last plain tag. With AP worth 2, AS worth 1 and then A worth 0,
  // the group is 2 and questionPoints grows by 2. The P and S tags therefore count towards the
  // next plain tag in the list.
  std::int16_t group = 0;
  for (const std::string& item : remaining) {
    const TagNameAndPoints tag = TagNameRule(item);
    group = std::max(group, tag.points);
    const char last = tag.name.empty() ? '\0' : tag.name.back();
    if (last == 'P') {
      q.pickedList = q.pickedList.empty() ? item : q.pickedList + "|" + item;
    } else if (last == 'S') {
      q.skippedList = q.skippedList.empty() ? item : q.skippedList + "|" + item;
    } else {
      AppendCaption(q, tag.name);
      AddResponse(item, tag.name, tag.points);
      q.questionPoints = static_cast<std::int16_t>(q.questionPoints + group);
      group = 0;
    }
  }
}

// Responses of free-response and choose-all questions from .CHOICES.
void ResponsesFromChoices(QuestionContext& q, std::vector<std::string>& extraTags) {
  // Line i of .CHOICES becomes response i, whatever order the tags have in the block. Each line
  // must start with a tag name followed by ":=".
  const std::string choicesLabel = q.currentLabel + ".CHOICES";
  const int lines = CountLabelLines(choicesLabel);
  for (int i = 1; i <= lines; ++i) {
    const std::string stored = GetLabelLine(choicesLabel, i);
    // Capitals are used for matching only; the stored line is kept for the error messages.
    const std::string line = UpperCase(TrimLeft(stored));
    const std::size_t assign = line.find(":=");
    const std::string name = assign == std::string::npos ? std::string() : TrimRight(line.substr(0, assign));
    if (name.empty()) {
      LessonError("Free response expression is in unknown format.", choicesLabel, stored);
    }
    auto found = std::find_if(extraTags.begin(), extraTags.end(), [&](const std::string& item) {
      return TagNameRule(item).name == name;
    });
    // The code below dereferences found, so it relies on LessonError not returning.
    if (found == extraTags.end()) {
      LessonError("There is no response tag for the following", choicesLabel, stored);
    }
    // Copied before the erase, which invalidates found. Removing the tag also means that a second
    // line with the same name finds no tag and raises the error, unless another tag shares that
    // name.
    const std::string item = *found;
    extraTags.erase(found);
    AddResponse(item, name, TagNameRule(item).points);
  }
  // ClearForScan does not touch these two lists, so an earlier question's entries would otherwise
  // be added to.
  q.pickedList.clear();
  q.skippedList.clear();
  if (q.showChoices) {
    ChooseAllChoices(q, extraTags);
    return;
  }
  for (const std::string& item : extraTags) q.unreadTags += (q.unreadTags.empty() ? "" : "|") + item;
}

void BuildResponses(QuestionContext& q, ScanLists& lists) {
  // Decided after the whole block is read, because .SHOWCHOICES may come after .NUMCHOICES.
  if (q.kind == QuestionKind::Number && q.showChoices) q.kind = QuestionKind::ChooseAll;
  switch (q.kind) {
    case QuestionKind::FreeResponse:
    case QuestionKind::ChooseAll:
      ResponsesFromChoices(q, lists.extraTags);
      break;
    case QuestionKind::TextPage:
      if (lists.extraTags.empty()) {
        // A blank response gives RunQuestion something to judge: its default answer number is 1,
        // and ResponseFeedback takes the next label from that row.
        AddResponse("", "", 0);
        break;
      }
      q.kind = QuestionKind::Choice;
      ResponsesFromExtraTags(q, lists.extraTags);
      break;
    case QuestionKind::Number:
      if (lists.extraTags.empty()) {
        AddResponse("", "", 0);
        // Without tags there is nothing to compare the number with, so the kind changes and every
        // number in range counts as response 1.
        q.kind = QuestionKind::OpenNumber;
        break;
      }
      ResponsesFromExtraTags(q, lists.extraTags);
      break;
    default:
      break;
  }
  for (int i = 1; i <= q.responseCount; ++i) {
    // For choose-all questions questionPoints may already hold the sum of the groups, which is
    // raised only if one response is worth more. Otherwise it starts at 0, so responses worth 1, 5
    // and 2 give 5.
    q.questionPoints = std::max(q.questionPoints, q.Response(i).points);
  }
}

}  // namespace

std::string TagLine1(const std::string& tagLabel) {
  return UpperCase(TrimLeft(GetLabelLine(tagLabel, 1)));
}

void AddResponse(const std::string& tagLabel, const std::string& tagName, std::int16_t points) {
  QuestionContext& q = CurrentQuestion();
  // Tested before the count grows, so the twentieth response still fits and the table is not
  // overrun.
  if (q.responseCount >= kMaxResponses) {
    LessonError("You have exceeded the maximum number of response tags allowed for questions.",
                tagLabel, "");
  }
  q.responseCount = static_cast<std::uint8_t>(q.responseCount + 1);
  ResponseEntry& r = q.Response(q.responseCount);
  // The slot may still hold an earlier question's labels and tried mark.
  r.Clear();
  r.tagLabel = tagLabel;
  r.tagName = tagName;
  r.points = points;
}

void ParseQuestionBlock(const std::string& label) {
  QuestionContext& q = CurrentQuestion();
  ClearForScan(q);
  ScanLists lists;
  // The dot keeps :Q1 from also collecting the tags of :Q10.
  const std::string prefix = label + ".";
  for (const std::string& name : LabelNamesWithPrefix(prefix)) {
    // The tag runs from the first dot to the end, so :Q1.A! is passed on as .A! together with the
    // full name.
    ApplyTag(q, lists, std::string_view(name).substr(name.find('.')), name);
  }
  // Needs every tag applied first, since the kind is final only then; the branches are assigned
  // once the table is complete.
  BuildResponses(q, lists);
  AssignBranches(lists.branches);
}

}  // namespace mero
