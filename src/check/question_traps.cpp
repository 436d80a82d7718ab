// The traps of question blocks, found on what the engine's parse built.
#include "check/question_traps.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/button_captions.h"
#include "engine/lesson_error.h"
#include "engine/lesson_loop.h"
#include "engine/normalise_label.h"
#include "engine/tag_name_rule.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

// Operator characters of a .CHOICES expression (a digit class before one
// of them, or at the end, ends its word or phrase).
bool EndsToken(const std::string& expression, std::size_t at) {
  // The end of the expression counts as an operator, and a space does not, so a phrase of several
  // words is one token. In RAIN SNOW|HAIL the first token runs up to the bar.
  return at >= expression.size() || std::string("|&()~\"").find(expression[at]) != std::string::npos;
}

bool StartsToken(const std::string& expression, std::size_t at) {
  // Looks at the character before at, where EndsToken looks at the one at it. Position 0 is a
  // start whatever stands there, which is also what ends the backward walk in
  // HasShorterAlternative.
  return at == 0 || std::string("|&()~\"").find(expression[at - 1]) != std::string::npos;
}

// True when the expression also holds token as a whole word or phrase.
bool HasToken(const std::string& expression, const std::string& token) {
  // A hit inside a longer word must not count, so both ends are tested and the search goes on one
  // character further. For RAIN in RAINY|RAIN the hit at 0 fails on the Y, and the one at 6
  // passes.
  for (std::size_t at = expression.find(token); at != std::string::npos; at = expression.find(token, at + 1)) {
    if (StartsToken(expression, at) && EndsToken(expression, at + token.size())) return true;
  }
  return false;
}

// The alternative an author writes beside a digit class at the end of a
// token, so that the digits may also be one (for ^0+) or none (for ^0=).
bool HasShorterAlternative(const std::string& expression, std::size_t at, char kind) {
  // Walks back from the caret to the start of its token, so that prefix is what the phrase holds
  // before the digits. In A^0=|A the class is at 1 and the prefix is A, which also stands alone
  // after the bar, so the line needs no warning.
  std::size_t start = at;
  while (!StartsToken(expression, start)) --start;
  const std::string prefix = expression.substr(start, at - start);
  // The shorter form differs by kind: for + it is the prefix with a single ^0, for = the bare
  // prefix. In ^0|^0+ the prefix of the second token is empty, and the ^0 before the bar is the
  // alternative sought.
  return HasToken(expression, kind == '+' ? prefix + "^0" : prefix);
}

// Works on the stored lines of .CHOICES, not on the parsed question, because the warning needs the
// line it stands on. One line may give several warnings, one for each class that ends a token and
// has no shorter alternative.
void CheckDigitClasses(TCheckContext& ctx, const std::string& question) {
  const std::string choices = question + ".CHOICES";
  const int lines = CountLabelLines(choices);
  for (int i = 1; i <= lines; ++i) {
    const std::string line = GetLabelLine(choices, i);
    const std::size_t assign = line.find(":=");
    // Without := there is no expression to look at; the form of such a line is the parse's concern
    // (see ParseFaultAdvice).
    if (assign == std::string::npos) continue;
    const std::string expression = line.substr(assign + 2);
    for (std::size_t at = expression.find("^0"); at != std::string::npos; at = expression.find("^0", at + 2)) {
      // A plain ^0 at the very end has no kind character after it. Leaving here keeps the read of
      // at + 2 inside the string, and no later class can follow.
      if (at + 2 >= expression.size()) break;
      const char kind = expression[at + 2];
      // Only a class that closes its token is of interest: in ^0+ CM the character after the + is
      // a space, so the phrase goes on and nothing is reported.
      if ((kind != '+' && kind != '=') || !EndsToken(expression, at + 3)) continue;
      if (HasShorterAlternative(expression, at, kind)) continue;
      const TPlace place = ctx.sources.StoredPlace(choices, i);
      if (kind == '+') {
        ctx.report.Warning(place, "\"^0+\" at the end of a word or phrase matches only two or more digits when "
                                  "they end the answer (\"7\" does not match \"^0+\"); for one or more write "
                                  "the phrase twice, with ^0 and with ^0+, joined by |");
      } else {
        ctx.report.Warning(place, "\"^0=\" at the end of a word or phrase needs at least one digit when it ends "
                                  "the answer (\"A\" does not match \"A^0=\"); for none or more write the "
                                  "phrase twice, without ^0= and with it, joined by |");
      }
    }
  }
}

// The desktop's own Alt keys: the menus and Go Back.
const char* DesktopAltKey(char letter) {
  // Matches capitals only and returns a literal that needs no freeing, or nullptr when no menu has
  // the letter. Go Back's G is not among the cases: CheckOptionKeys handles it apart, since that
  // key clashes only while certain windows are in front.
  switch (letter) {
    case 'F':
      return "opens the desktop's File menu";
    case 'E':
      return "opens the desktop's Edit menu";
    case 'W':
      return "opens the desktop's Window menu";
    case 'O':
      return "opens the desktop's Options menu";
    default:
      return nullptr;
  }
}

std::string Ordinal(int n) {
  // The last two digits decide before the last one does, because 11, 12 and 13 take th in every
  // hundred: 21 gives 21st, but 111 has tens 11 and gives 111th.
  const int tens = n % 100;
  const int units = n % 10;
  const char* suffix = tens >= 11 && tens <= 13 ? "th"
                       : units == 1             ? "st"
                       : units == 2             ? "nd"
                       : units == 3             ? "rd"
                                                : "th";
  return NumToStr(n) + suffix;
}

// The P (ticked) and S (left unticked) feedback of a choose-all question
// goes to the choices by its order among the P or S tags, not by the number
// in its name: the first P tag whose place names another choice.
void CheckChoiceFeedbackOrder(TCheckContext& ctx, const QuestionContext& q, const std::string& list, char kind) {
  // Position i of the list is held against response i. With choices A, B and C and P tags for A
  // and C only, position 2 names C while response 2 is B, so the tag of C is reported as shown for
  // B.
  for (int i = 1; i <= ListCount(list); ++i) {
    const std::string tag = ListItem(list, i);
    std::string choice = TagNameRule(tag).name;
    // A bar in a tag's name splits the list inside it: the page shows a
    // missing label there, which the page check reports.
    if (choice.empty() || choice.back() != kind || !LabelExists(tag)) return;
    choice.pop_back();  // the P or S
    // The range test must come first: with more tags than choices, i passes responseCount and
    // there is no response to ask for. Such a tag is reported as shown for no choice.
    if (i <= q.responseCount && q.Response(i).tagName == choice) continue;
    const std::string shown = i <= q.responseCount ? "choice " + q.Response(i).tagName : "no choice";
    ctx.report.Warning(ctx.sources.LabelPlace(tag),
                       tag + " is the " + Ordinal(i) + " " + kind + " tag of " + q.currentLabel +
                           ", so a run shows it for " + shown + ", not for choice " + choice + ": the " + kind +
                           " tags go to the choices in " +
                           "their order; give every choice " + (kind == 'S' ? "an" : "a") + " " + kind +
                           " tag (an empty one shows nothing)");
    // One missing tag shifts those after it, so the first mismatch stands for the rest and the
    // list is left here.
    return;
  }
}

// An item of .REPEAT that names no response of the question (a caption, a
// misspelt tag name) asks nothing again.
void CheckRepeatList(TCheckContext& ctx, const QuestionContext& q) {
  // These two kinds are left out before the label is looked up; on the others an item has to match
  // a response's tag name.
  if (q.kind == QuestionKind::TextPage || q.kind == QuestionKind::OpenNumber) return;
  const std::string tag = q.currentLabel + ".REPEAT";
  if (!LabelExists(tag)) return;
  // The list is put in capitals here and each tag name in the loop below, so the comparison
  // ignores case. Both sides must stay that way, or a list written in small letters would be
  // reported item by item.
  const std::string list = UpperCase(TrimLeft(GetLabelLine(tag, 1)));
  std::string names;
  for (int r = 1; r <= q.responseCount; ++r) names += (r > 1 ? ", " : "") + q.Response(r).tagName;
  for (int i = 1; i <= ListCount(list); ++i) {
    const std::string item = ListItem(list, i);
    if (item.empty()) continue;
    bool named = false;
    for (int r = 1; r <= q.responseCount && !named; ++r) named = UpperCase(q.Response(r).tagName) == item;
    if (named) continue;
    ctx.report.Warning(ctx.sources.StoredPlace(tag, 1),
                       ".REPEAT names " + item + ", which is no response of " + q.currentLabel + " (its responses: " +
                           names + "), so it asks nothing again; write the tag names");
  }
}

// A run reads only the first line of a branch or repeat list: what the
// lines after it hold (another label, an indented label line) is lost.
void CheckOneLineTags(TCheckContext& ctx, const std::string& question) {
  // Long and short names of the same tag are both looked up, since the block may use either. The
  // first finding ends the whole function, so a question gets at most one of these warnings.
  for (const char* suffix : {".NQ", ".NEXTQUESTION", ".SQ", ".SUBQUESTION", ".REPEAT"}) {
    const std::string tag = question + suffix;
    if (!LabelExists(tag)) continue;
    const std::string first = Trim(GetLabelLine(tag, 1));
    const int lines = CountLabelLines(tag);
    for (int i = 2; i <= lines; ++i) {
      const std::string stored = GetLabelLine(tag, i);
      const std::string line = Trim(stored);
      if (line.empty()) continue;
      const TPlace place = ctx.sources.StoredPlace(tag, i);
      // A line that begins with a colon after trimming but with a space as stored was probably
      // meant as a label. It needs the other advice, so this test comes before the general one.
      // stored[0] can be read because the trimmed line is not empty.
      if (line[0] == ':' && stored[0] == ' ') {
        ctx.report.Warning(place, "this line is indented, so it is not a label but line " + NumToStr(i) + " of " +
                                      tag + ", which a run never reads, and the lines after it are text of " + tag +
                                      " too; write the label line at the start of the line");
        return;
      }
      // The suffix is compared as a string_view, by its characters; comparing the char pointers
      // would compare addresses. .REPEAT drops the words about a label for each answer because its
      // items are tag names, not branches.
      const std::string what = std::string_view(suffix) == ".REPEAT" ? "" : "to give each answer its own label, ";
      ctx.report.Warning(place, "a run reads only the first line of " + tag + ", so \"" + line + "\" is never used" +
                                    (first.empty() ? std::string()
                                                   : "; " + what + "write them on one line separated by bars: " +
                                                         first + "|" + line));
      return;
    }
  }
}

// A choice question worth points whose every response is worth them is
// answered right whatever the student chooses.
void CheckChoicePoints(TCheckContext& ctx, const QuestionContext& q) {
  // Lists and questions without points are left out, and the loop leaves at the first response
  // whose points differ from the question's. What passes it is a question on which no choice earns
  // less than another.
  if (q.kind != QuestionKind::Choice || q.list || q.questionPoints <= 0) return;
  for (int i = 1; i <= q.responseCount; ++i) {
    if (q.Response(i).points != q.questionPoints) return;
  }
  const std::string& label = q.currentLabel;
  const std::string points = NumToStr(q.questionPoints) + " points";
  // A single response gets its own wording: the fault there is the lack of wrong answers, not a !
  // too many.
  if (q.responseCount == 1) {
    ctx.report.Warning(ctx.sources.LabelPlace(label),
                       label + " has one response, " + q.Response(1).tagLabel + ": it shows one button, and every "
                           "student gets its " + points + " at the first try; give it the wrong answers as "
                           "responses too");
  } else {
    ctx.report.Warning(ctx.sources.LabelPlace(label),
                       "every response of " + label + " is worth " + points + ", so every answer counts as right in "
                           "the results and the class statistics; put the ! only after the right responses' tags");
  }
}

// Hint and Give Up are buttons of free-response and choose-all questions
// only: on any other question their pages are never shown.
void CheckHelpPages(TCheckContext& ctx, const QuestionContext& q) {
  // A list question is not counted as typed whatever its kind, so q.list is tested here and again
  // first in the naming below. Hence a free-response or choose-all question that gets past the
  // return is named as a list, and never falls to the last arm as a number question.
  const bool typed = !q.list && (q.kind == QuestionKind::FreeResponse || q.kind == QuestionKind::ChooseAll);
  if (typed) return;
  const char* kind = q.list                                 ? "a list question"
                     : q.kind == QuestionKind::Choice         ? "a choice question"
                     : q.kind == QuestionKind::TextPage       ? "a text page"
                                                              : "a number question";
  for (const std::string suffix : {".HINT", ".GIVEUP"}) {
    if (!LabelExists(q.currentLabel + suffix)) continue;
    ctx.report.Warning(ctx.sources.LabelPlace(q.currentLabel + suffix),
                       q.currentLabel + suffix + " is never shown: " + q.currentLabel + " is " + kind +
                           ", and only free-response and choose-all questions offer the Hint and Give Up buttons");
  }
}

// A number question chooses the response named by the answer's number as
// digits (NumToStr): a tag such as -3, 07 or one outside the range is never
// chosen.
void CheckNumberTags(TCheckContext& ctx, const QuestionContext& q) {
  if (q.kind != QuestionKind::Number) return;
  for (int i = 1; i <= q.responseCount; ++i) {
    const std::string& name = q.Response(i).tagName;
    // The name has to survive the way to a number and back, as an answer is matched in the form
    // NumToStr writes. 07 becomes 7 and comes back as a different text; with a range of 1 to 5,
    // the tag 8 survives the round trip but fails on the bounds.
    const int n = StrToNum(name);
    if (NumToStr(n) == name && n >= q.low && n <= q.high) continue;
    ctx.report.Warning(ctx.sources.LabelPlace(q.Response(i).tagLabel),
                       "no answer chooses " + q.Response(i).tagLabel + ": an answer counts only its digits, as a "
                           "number from " + NumToStr(q.low) + " to " + NumToStr(q.high) + " written without signs or "
                           "leading zeros, and none of them is \"" + name + "\"");
  }
}

// A recorded choice is kept in the class statistics under the first
// character of its caption: responses whose captions share it are counted
// as one answer.
void CheckSharedAnswerKeys(TCheckContext& ctx, const QuestionContext& q) {
  if ((q.kind != QuestionKind::Choice && q.kind != QuestionKind::Number) || q.questionPoints <= 0) return;
  // A vector searched in order, not a map, so the warnings come in the order in which the keys
  // first appear among the responses.
  std::vector<std::pair<std::string, std::vector<std::string>>> keys;  // key, the tags kept under it
  for (int i = 1; i <= q.responseCount; ++i) {
    // Caption i belongs to response i. Only its first character is kept, so the captions Yes and
    // Yesterday both fall under Y; a response without a caption has no key and is left out.
    const std::string key = ListItem(q.captionList, i).substr(0, 1);
    if (key.empty()) continue;
    auto same = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; });
    // insert returns the place of the new entry, which stays right when the vector has moved its
    // storage; the old same would not.
    if (same == keys.end()) same = keys.insert(keys.end(), {key, {}});
    same->second.push_back(q.Response(i).tagName);
  }
  for (const auto& [key, tags] : keys) {
    if (tags.size() < 2) continue;
    std::string names;
    for (std::size_t i = 0; i < tags.size(); ++i) {
      // Joins the tags as a sentence does: the last one follows and, those between follow a comma,
      // so three tags read A, B and C.
      names += (i == 0 ? "" : i + 1 == tags.size() ? " and " : ", ") + tags[i];
    }
    ctx.report.Warning(ctx.sources.LabelPlace(q.currentLabel),
                       "responses " + names + " of " + q.currentLabel + " are kept in the class statistics as \"" +
                           key + "\" (the first character of their captions), so the reports count them as "
                           "one answer");
  }
}

// A sub-question without a next label of its own goes on to the label with
// its trailing number one higher: :Q3-4 to :Q3-5, which may be the
// sub-question of another response, so the student sees both.
void CheckSubQuestionChains(TCheckContext& ctx, const QuestionContext& q) {
  for (int i = 1; i <= q.responseCount; ++i) {
    // A sub-question with a next label of its own, under either name of the tag, does not go on by
    // its number, so the default worked out below would not apply to it.
    const std::string sub = NormaliseLabel(q.Response(i).subQuestionLabel);
    // A missing sub-question (RETURN among them) is an error of its own.
    if (sub.empty() || !LabelExists(sub) || LabelExists(sub + ".NQ") || LabelExists(sub + ".NEXTQUESTION")) continue;
    const std::string next = DefaultNextLabel(sub);
    for (int j = 1; j <= q.responseCount; ++j) {
      // Labels are compared in their normalised form on both sides, since next is worked out from
      // a normalised label. If the responses lead to :Q3-4 and :Q3-5, the first one's default
      // meets the second one's label and is reported; the break keeps it to one warning for each
      // i.
      if (j == i || NormaliseLabel(q.Response(j).subQuestionLabel) != next) continue;
      ctx.report.Warning(ctx.sources.LabelPlace(sub),
                         sub + ", the sub-question of " + q.Response(i).tagLabel + ", goes on to " + next +
                             " (the label numbered one higher), which is the sub-question of " +
                             q.Response(j).tagLabel + ": the student sees both; end " + sub + " with .NQ RETURN");
      break;
    }
  }
}

// A choose-all question asks the sub-question of every choice while it puts
// the feedback page together, whether the choice was ticked or not.
void CheckChoiceSubQuestions(TCheckContext& ctx, const QuestionContext& q) {
  // Unlike the order check above, this one does not stop at its first finding: each choice with an
  // existing sub-question gets a warning at that sub-question's label.
  for (int i = 1; i <= q.responseCount; ++i) {
    const std::string sub = NormaliseLabel(q.Response(i).subQuestionLabel);
    if (sub.empty() || !LabelExists(sub)) continue;  // a missing one is an error of its own
    ctx.report.Warning(ctx.sources.LabelPlace(sub),
                       sub + ", the sub-question of choice " + q.Response(i).tagName + " of the choose-all question " +
                           q.currentLabel + ", is asked after every answer, the choice ticked or not, between the "
                           "feedback of the choices before it and after it; ask it in a question of its own");
  }
}

// What a beginner writes instead, for the faults of a question block that
// come from writing it as one would guess.
std::string ParseFaultAdvice(const TLessonFault& fault) {
  // The advice is chosen by the exact text of the engine's message. When a message is reworded in
  // the engine, its branch here must follow, or the fault falls through to the empty advice at the
  // end. A label without a full stop is taken whole as the question.
  const std::string question = fault.label.substr(0, fault.label.find('.'));
  const std::string stops = " (a run stops with this when it asks " + question + "): ";
  const std::string detail = UpperCase(Trim(fault.detail));
  if (fault.message == "The following extra response tags were found") {
    // True for one letter followed by digits alone, such as B10, which is then explained as B!10.
    // The size test matters: for a bare B the search from position 1 finds nothing and would pass
    // too. The cast keeps isalpha defined for bytes above 127.
    const bool pointsWithoutBang = detail.size() > 1 && std::isalpha(static_cast<unsigned char>(detail[0])) &&
                                   detail.find_first_not_of("0123456789", 1) == std::string::npos;
    const std::size_t dot = fault.label.find('.');
    // Tested before the points, as the space is what makes the name unknown. For :Q1. A!5 the
    // written part is A!5, the response named is A, and the advice is to write :Q1.A!5.
    if (dot != std::string::npos && dot + 1 < fault.label.size() && fault.label[dot + 1] == ' ') {
      const std::string written = Trim(fault.label.substr(dot + 1));
      return stops + "a space after the full stop belongs to the tag's name, so \"" + fault.label.substr(dot + 1) +
             "\" is not the response " + written.substr(0, written.find('!')) + "; write " + question + "." +
             written + " without the space";
    }
    if (pointsWithoutBang) {
      return stops + "the responses of a choice question have one-letter names, and points follow a '!' (" +
             question + "." + detail.substr(0, 1) + "!" + detail.substr(1) + " is " + detail.substr(0, 1) +
             " worth " + detail.substr(1) + " points)";
    }
    return stops + detail + " is no reserved tag, and the responses of a choice question have one-letter names; "
                            "spell the reserved tag exactly, or name the response with one letter";
  }
  if (fault.message == "Free response expression is in unknown format." && !detail.empty()) {
    // With something before the = the author's own line is turned into the example: P=RAIN becomes
    // P:=RAIN. A line without =, or beginning with it, gives nothing to build on and gets the
    // fixed example.
    const std::size_t equals = detail.find('=');
    const std::string example = equals != std::string::npos && equals > 0
                                    ? Trim(detail.substr(0, equals)) + ":=" + Trim(detail.substr(equals + 1))
                                    : "P:=RAIN|SNOW";
    return stops + "each line of .CHOICES is a response name, :=, and an expression (" + example + ")";
  }
  if (fault.message == "The NumChoices is not in the correct format") {
    // The two sides are read with StrToNum and printed again, so the author sees the range the run
    // made of the line. 5|1 shows as 5 to 1, which tells that the order is wrong; the remark about
    // digits is added only if something besides digits and bars is there.
    const std::string low = NumToStr(StrToNum(ListItem(detail, 1)));
    const std::string high = NumToStr(StrToNum(ListItem(detail, 2)));
    const bool others = detail.find_first_not_of("0123456789|") != std::string::npos;
    return stops + "line 1 is the lowest and the highest number with a bar between them, the lowest first (1|5); a "
                   "run reads this one as " + low + " to " + high +
           (others ? ", as it reads only the digits of each side, without a sign or anything else" : std::string());
  }
  if (fault.message == "There is no response tag for the following") {
    // The same message covers two faults. If the question does have a tag of that name, an earlier
    // line must have used it up; if the search finds none, the tag has to be added. detail is in
    // capitals already, so the tag names are raised to match.
    const std::size_t assign = detail.find(":=");
    const std::string name = assign == std::string::npos ? detail : Trim(detail.substr(0, assign));
    for (const std::string& tag : LabelNamesWithPrefix(question + ".")) {
      if (UpperCase(TagNameRule(tag).name) != name) continue;
      return stops + "an earlier line of .CHOICES names " + tag + " already, and a tag is named by one line only";
    }
    return stops + question + " has no tag " + question + "." + name + " for this line: add it (" + question + "." +
           name + "! for a right answer), with its feedback as its text";
  }
  // No advice for other faults: the caller passes the empty text on with the fault itself.
  return {};
}

}  // namespace

// For a block the parse gave up on, so it works from the last lesson fault and not from a question
// context. The fault is reported with its advice first; a faulty tag ending in .HL gets a second
// warning, as its author most likely meant a list. The size test keeps the substr in range.
void ReportParseFault(TCheckContext& ctx, const TPlace& fallback) {
  ctx.ReportLessonFault(fallback, ParseFaultAdvice(LastLessonFault()));
  const std::string& tag = LastLessonFault().label;
  if (tag.size() > 3 && UpperCase(tag.substr(tag.size() - 3)) == ".HL") {
    ctx.report.Warning(ctx.sources.LabelPlace(tag),
                       tag + " is read as a response here, not as a hypertext list: .HL lists work on "
                             "free-response questions and on labels that pages include");
  }
}

namespace {

// The responses of a choice question worth points that ask it again; -1 when
// a branch named by a variable may do so too.
int ChoicesAskingAgain(const QuestionContext& q) {
  // The variable test comes before the comparison, because a name such as <X> is known only in the
  // run. One such branch makes the whole count unknown, whatever the other responses do.
  int again = 0;
  for (int i = 1; i <= q.responseCount; ++i) {
    const std::string& next = q.Response(i).nextLabel;
    if (next.find('<') != std::string::npos) return -1;
    if (NormaliseLabel(next) == q.currentLabel) ++again;
  }
  return again;
}

bool RefusesTriedButtons(const QuestionContext& q) {
  // A question with a single response does not count as refusing, so TryLimitReachable takes its
  // limit as reachable and no limit warning is given for it.
  return q.kind == QuestionKind::Choice && !q.list && q.questionPoints > 0 && q.responseCount > 1;
}

void CheckTryLimitReach(TCheckContext& ctx, const QuestionContext& q) {
  // Past this line the question is one that refuses tried buttons, and again lies from 0 to
  // limitTries - 1. The -1 of an unknown count cannot reach the message, since TryLimitReachable
  // answers true for it.
  if (q.limitTries <= 0 || TryLimitReachable(q)) return;
  const int again = ChoicesAskingAgain(q);
  const std::string& label = q.currentLabel;
  ctx.report.Warning(ctx.sources.StoredPlace(label + ".LIMITTRIES", 1),
                     "the try limit of " + NumToStr(q.limitTries) + " is never reached: a run refuses a button of " +
                         label + " already tried (a choice question worth points), so " +
                         (again == 0 ? std::string("no answer asks it again")
                                     : "only " + NumToStr(again) + (again == 1 ? " answer asks" : " answers ask") +
                                           " it again") +
                         ", and the run never goes on by .LIMITTRIES" +
                         (q.limitMessage ? " nor shows " + label + ".LIMITMESSAGE" : std::string()));
}

}  // namespace

// Each button that asks the question again can be used once, so their number bounds how often it
// comes back. With a limit of 3, two such responses are too few and three are enough; an unknown
// count is taken as enough. Without a limit the answer is false, so callers need not test for one.
bool TryLimitReachable(const QuestionContext& q) {
  if (q.limitTries <= 0) return false;
  if (!RefusesTriedButtons(q)) return true;
  const int again = ChoicesAskingAgain(q);
  return again < 0 || again >= q.limitTries;
}

// Runs the checks on one parsed question, in the order its warnings are to appear. None of them
// changes q, so they do not depend on each other. Most warn at once; tags that a run does not read
// are only queued in ctx, for ReportUnreadTags.
void CheckQuestionTraps(TCheckContext& ctx, const QuestionContext& q) {
  const std::string& label = q.currentLabel;
  const bool number = q.kind == QuestionKind::Number || q.kind == QuestionKind::OpenNumber;
  // A difference of 9 is ten numbers, as from 1 to 10: just one more than buttons allow. Wider
  // ranges are not reported.
  if (number && q.high - q.low == 9) {
    const std::string tag = LabelExists(label + ".NUMCHOICES") ? label + ".NUMCHOICES" : label + ".NC";
    ctx.report.Warning(ctx.sources.StoredPlace(tag, 1),
                       "the range " + NumToStr(q.low) + " to " + NumToStr(q.high) +
                           " has ten numbers, so it is asked with an input line, not buttons (buttons go "
                           "up to nine numbers)");
  }
  if (q.kind == QuestionKind::ChooseAll && q.showChoices && q.questionPoints > 0) {
    ctx.report.Warning(ctx.sources.LabelPlace(label),
                       "choose-all question " + label + " is never recorded in the class statistics or the "
                       "results, whatever its points, and it is asked again only through .REPEAT");
  }
  CheckHelpPages(ctx, q);
  CheckOneLineTags(ctx, q.currentLabel);
  CheckChoicePoints(ctx, q);
  CheckNumberTags(ctx, q);
  CheckRepeatList(ctx, q);
  CheckTryLimitReach(ctx, q);
  CheckSubQuestionChains(ctx, q);
  // The two feedback lists belong to choose-all questions that show their choices. The letter
  // passed along must fit the list, because CheckChoiceFeedbackOrder stops at the first tag that
  // does not end in it.
  if (q.kind == QuestionKind::ChooseAll && q.showChoices) {
    CheckChoiceFeedbackOrder(ctx, q, q.pickedList, 'P');
    CheckChoiceFeedbackOrder(ctx, q, q.skippedList, 'S');
    CheckChoiceSubQuestions(ctx, q);
  }
  const bool hlIsResponse = number || (q.kind == QuestionKind::ChooseAll && q.showChoices);
  if (hlIsResponse && LabelExists(label + ".HL")) {
    ctx.report.Warning(ctx.sources.LabelPlace(label + ".HL"),
                       label + ".HL is read as a response of " + label + ", not as a hypertext list: .HL lists "
                       "work on free-response questions and on labels that pages include");
  }
  if (q.kind == QuestionKind::Choice || q.kind == QuestionKind::Number) {
    // Two tags of one response name (:Q1.Y! and :Q1.Y) make two buttons.
    for (int i = 2; i <= q.responseCount; ++i) {
      for (int k = 1; k < i; ++k) {
        // Each later tag is held against those before it and the break takes the first match, so
        // of three tags with one name the second and the third are both reported against the
        // first.
        if (q.Response(k).tagName != q.Response(i).tagName) continue;
        ctx.report.Warning(ctx.sources.LabelPlace(q.Response(i).tagLabel),
                           q.Response(i).tagLabel + " is a second tag of response " + q.Response(i).tagName +
                               " (the first is " + q.Response(k).tagLabel + "): " + label +
                               (q.kind == QuestionKind::Choice
                                    ? " shows two buttons with the same caption, each with its own feedback"
                                    : " takes the answer " + q.Response(i).tagName + " as " + q.Response(i).tagLabel +
                                          ", the last of them"));
        break;
      }
    }
  }
  // A choose-all question that does not show its choices is read through .CHOICES expressions like
  // a free-response one, so it shares these checks and not those of the ticked choices above.
  if (q.kind == QuestionKind::FreeResponse || (q.kind == QuestionKind::ChooseAll && !q.showChoices)) {
    CheckDigitClasses(ctx, label);
    for (int i = 1; i <= ListCount(q.unreadTags); ++i) {
      const std::string tag = ListItem(q.unreadTags, i);
      // A bar in a tag's name splits it in the list into pieces that name
      // no label; a run reads none of them.
      const std::size_t dot = tag.rfind('.');
      // Testing for the full stop also makes the substr and the name below valid.
      if (dot == std::string::npos || !LabelExists(tag)) continue;
      // The question's own .HL list is loaded with it.
      if (UpperCase(tag.substr(dot)) == ".HL") continue;
      const std::string name = TagNameRule(tag).name;
      std::string why = "it is not a reserved tag, and " + label + ".CHOICES names no response " + name +
                        " (a free-response question ignores its other tags)";
      for (int k = 1; k <= q.responseCount; ++k) {
        // When the name does belong to a response, the tag lost to another tag of that name, so
        // the reason names the one in use. If several responses match, the last one is named.
        if (q.Response(k).tagName == name) why = "response " + name + " of " + label + " is " + q.Response(k).tagLabel;
      }
      // Queued and not reported here: whether a page includes the tag as a label is tested only in
      // ReportUnreadTags.
      ctx.AddUnreadTag(tag, why);
    }
  }
  CheckSharedAnswerKeys(ctx, q);
}

// keys[i] must come from line i + 1 of optionsLabel. A caller that drops a line from keys would
// shift the places of all warnings after it.
void CheckOptionKeys(TCheckContext& ctx, const std::vector<TCheckedOptionKey>& keys,
                     const std::string& optionsLabel) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const TCheckedOptionKey& key = keys[i];
    const TPlace place = ctx.sources.StoredPlace(optionsLabel, static_cast<int>(i) + 1);
    if (key.action.empty()) {
      // Only a key without the engine's procedure goes when its label is left out.
      if (key.runsSubLesson) {
        ctx.report.Warning(place, "option key \"" + PlainTitle(key.title) + "\" has no label: a question's .OPTIONS "
                                  "line without one does not take the key away but leaves it on the bottom line for the "
                                  "rest of the lesson, doing nothing when it is run");
      }
      continue;
    }
    // The title goes through EnsureHotKey first, so that a title without a marked key is judged by
    // the letter it is given.
    const char letter = HotKeyOf(EnsureHotKey(key.title));
    const std::string alt = std::string("Alt-") + letter;
    if (const char* taken = DesktopAltKey(letter)) {
      ctx.report.Warning(place, alt + " " + taken + ", so option key \"" + PlainTitle(key.title) +
                                    "\" cannot be run with " + alt + " on the desktop (the console's !" +
                                    letter + " still runs it)");
    } else if (letter == 'G') {
      ctx.report.Warning(place, "Alt-G is the desktop's Go Back key: while a history, hypertext or help window "
                                "is in front it goes back instead of running option key \"" +
                                    PlainTitle(key.title) + "\"");
    }
    // action[0] can be read because empty actions went on to the next key above. An action without
    // a colon is plain text, and it is suspicious only when a label of that very name exists.
    if (key.action[0] != ':' && LabelExists(key.action)) {
      ctx.report.Warning(place, "option key \"" + PlainTitle(key.title) + "\" shows the text \"" + key.action +
                                    "\" itself, not the label :" + UpperCase(key.action) + "; write :" +
                                    key.action);
    }
  }
}

void CheckProgressiveItem(TCheckContext& ctx, const std::string& item, const TPlace& place) {
  // The empty test comes first, since the others read the first character. Items beginning with :
  // or < are not the bare label names this check is after.
  if (item.empty() || item[0] == ':' || item[0] == '<') return;
  if (!LabelExists(item)) return;
  ctx.report.Warning(place, ".PROGRESSIVERESPONSE item " + item + " is shown as the text \"" + item +
                                "\", not as the label :" + item + "; write <:" + item + "> to show the label");
}

// Looks for the first small letter that the capitals would change and gives one warning for the
// line. For Try again|<:P1> the r sets it off, and the items are listed as "TRY AGAIN" and
// "<:P1>".
void CheckProgressiveCase(TCheckContext& ctx, const std::string& question, const TPlace& place) {
  const std::string line = TrimLeft(GetLabelLine(question + ".PROGRESSIVERESPONSE", 1));
  int depth = 0;  // inside <...>: a variable or a label's text, shown as it is
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '<') ++depth;
    // The depth test keeps a stray > from taking the depth below zero, after which a real < would
    // no longer hide its contents.
    if (c == '>' && depth > 0) --depth;
    if (depth > 0 || c < 'a' || c > 'z' || (at > 0 && line[at - 1] == '^')) continue;  // ^t is ^T
    std::string items;
    // Only the first 80 characters are quoted, to keep the warning short, so the last item listed
    // may be cut off or later ones absent.
    const std::string shown = UpperCase(line).substr(0, 80);
    for (int i = 1; i <= ListCount(shown); ++i) items += (i > 1 ? ", " : "") + ("\"" + ListItem(shown, i) + "\"");
    ctx.report.Warning(place, ".PROGRESSIVERESPONSE is read in capitals and split at its bars, so its tries show " +
                                  items + "; keep the texts in labels and write <:P1>|<:P2>");
    return;
  }
}

void CheckListItems(TCheckContext& ctx, const QuestionContext& q, const TListPicker& picker,
                    const TPlace& place) {
  // Items are matched to responses by position, so a list no longer than the responses is in
  // order. With 5 items and 3 responses the warning names item 4 as the first without a match.
  if (q.hypertext || picker.Count() <= q.responseCount) return;
  ctx.report.Warning(place, "the list has " + CountNoun(picker.Count(), "item") + " but " + q.currentLabel + " has " +
                                CountNoun(q.responseCount, "response") + ": choosing item " + NumToStr(q.responseCount + 1) +
                                " or a later one gives the no-match feedback");
}

// Needs the whole list of questions, since a variable set by one can change a button of another.
// It first gathers who shows each name and who sets it, then goes through the setting lines; the
// names are raised to capitals so that the tables agree.
void CheckVariableTags(TCheckContext& ctx, const std::vector<TSeenQuestion>& questions) {
  // Which question first shows a caption from each variable name.
  std::unordered_map<std::string, std::vector<std::string>> captionUsers;
  for (const TSeenQuestion& seen : questions) {
    for (const std::string& name : seen.captionNames) captionUsers[name].push_back(seen.label);
  }
  // The names each question sets itself before its captions are made.
  std::unordered_map<std::string, std::vector<std::string>> ownNames;
  for (const TSeenQuestion& seen : questions) {
    for (const std::string& tag : seen.variableTags) {
      const int lines = CountLabelLines(tag);
      for (int i = 1; i <= lines; ++i) ownNames[seen.label].push_back(UpperCase(ListItem(GetLabelLine(tag, i), 1)));
    }
  }
  // Looking up a label that sets nothing adds an empty entry to ownNames, which reads as no names
  // and does no harm.
  auto setsItself = [&](const std::string& label, const std::string& name) {
    const std::vector<std::string>& names = ownNames[label];
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  static const char* const kEngineTexts[] = {"SR", "GU", "NR", "MORE", "PTA"};
  for (const TSeenQuestion& seen : questions) {
    const std::string& label = seen.label;
    for (const std::string& tag : seen.variableTags) {
      // The tag must begin with its question's label; cutting that off leaves the suffix the
      // message names.
      const std::string suffix = tag.substr(label.size());
      const int lines = CountLabelLines(tag);
      for (int i = 1; i <= lines; ++i) {
        const std::string line = GetLabelLine(tag, i);
        const std::string name = UpperCase(ListItem(line, 1));
        const TPlace place = ctx.sources.StoredPlace(tag, i);
        // Everything after the first bar is the value, further bars included: X|Yes|No sets
        // Yes|No. A line without a bar has an empty value.
        const std::string value = line.find('|') == std::string::npos ? std::string() : line.substr(line.find('|') + 1);
        for (const char* text : kEngineTexts) {
          if (name == text) {
            ctx.report.Warning(place, suffix + " sets " + name + " for the rest of the lesson, not only for " + label +
                                          ": every later question uses the new text");
          }
        }
        const auto users = captionUsers.find(name);
        if (users == captionUsers.end()) continue;
        for (const std::string& other : users->second) {
          // A question that sets the name itself gets its own value before its captions are made,
          // so the earlier setting does not show there. The break below names just the first
          // question affected, one warning for each setting line.
          if (other == label || setsItself(other, name)) continue;
          ctx.report.Warning(place, suffix + " sets " + name + " for the rest of the lesson, not only for " +
                                        label + ": the button " + name + " of " + other + " reads \"" + value +
                                        "\" too when it is asked later");
          break;
        }
      }
    }
  }
}

// Call it after all questions and pages have been checked: a tag queued later would be missed, and
// one whose page has not been seen yet would be reported although it is included.
void ReportUnreadTags(TCheckContext& ctx) {
  for (const auto& [tag, why] : ctx.unreadTags) {
    // A page may include it as a label of its own.
    if (ctx.Has(tag, TCheckContext::kIncluded | TCheckContext::kPageText)) continue;
    ctx.report.Warning(ctx.sources.LabelPlace(tag), "a run never reads " + tag + ": " + why);
  }
}

}  // namespace mero
