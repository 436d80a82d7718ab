// Traps in the text of the checked files (characters code page 437 lacks
// among them), and the labels nothing reaches.
#include "check/source_traps.h"

#include <cstdio>
#include <set>

#include "engine/lesson_loop.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"
#include "platform/charset.h"

namespace mero {

namespace {

// Bytes above 'z', the accented letters of code page 437 among them, fail this test, so a label
// that begins with one counts as text in LooksLikeText.
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || (c >= 'a' && c <= 'z');
}

std::string PlaceText(const TPlace& place) { return place.path + ":" + std::to_string(place.line); }

// A tag whose lines are labels: a next label or a sub-question.
bool IsBranchTag(std::string_view name) {
  // The last dot counts, so Q1.2.NQ gives .NQ. The tags are compared in capitals alone, which is
  // enough because ReadAs puts label names in capitals.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view tag = name.substr(dot);
  return tag == ".NQ" || tag == ".NEXTQUESTION" || tag == ".SQ" || tag == ".SUBQUESTION";
}

// A try limit of one line followed by a label other than a tag or
// sub-question of its question or the label the run goes on to: that label
// was most likely meant as line 2, written with its colon, so the tries lead
// elsewhere.
void CheckTryLimitLine2(TCheckContext& ctx, const TSourceFile& src, const TSourceLabel& label, const TSourceLabel& next) {
  constexpr std::string_view kTag = ".LIMITTRIES";
  const std::string_view name = label.name;
  if (label.stored.size() != 1 || name.size() <= kTag.size() || !name.ends_with(kTag)) return;
  // A first line that gives no number above 0 is no limit to warn about. A next label that looks
  // like text is left to the checks of CheckSourceLines.
  if (StrToNum(TrimLeft(std::string(label.stored[0].text))) <= 0 || LooksLikeText(next.name)) return;
  const std::string question(name.substr(0, name.size() - kTag.size()));
  // The dot or dash must follow the name: after :Q1.LIMITTRIES the labels Q1.HL and Q1-A are
  // passed over, but Q10 is not taken for a part of Q1.
  if (next.name.starts_with(question + ".") || next.name.starts_with(question + "-")) return;  // its tags, sub-questions
  const std::string then = DefaultNextLabel(":" + question);
  if (then == ":" + std::string(next.name)) return;
  const std::string way = then == ":RETURN" ? std::string("stops, as :") + question + " has no default next label"
                                            : "goes on to " + then + ", the default next label";
  // The warning stands at the label that follows, not at the limit, because that is the line to
  // rewrite without its colon.
  ctx.report.Warning(TPlace{src.path, next.line},
                     ":" + std::string(name) + " has no line 2, so when the tries run out the run " + way +
                         ": this line starts with ':' and opens a label, :" + std::string(next.name) +
                         "; write the label to go to on line 2 without its colon (" + std::string(next.name) + ")");
}

// Line 2 of a try limit is read as written: NONE, LOOP, GOODBYE and RETURN
// in small letters are labels of those names, looked up in capitals.
void CheckTryLimitWords(TCheckContext& ctx, const TSourceFile& src, const TSourceLabel& label) {
  if (label.stored.size() < 2 || !label.name.ends_with(".LIMITTRIES")) return;
  const std::string_view written = label.stored[1].text;
  const std::string word = UpperCase(std::string(written));
  // Equal texts mean the word is already in capitals. So "loop" goes on to the warning, while
  // "LOOP" and an ordinary label such as "Page2" return here.
  if (word == written || (word != "NONE" && word != "LOOP" && word != "GOODBYE" && word != "RETURN")) return;
  ctx.report.Warning(TPlace{src.path, label.stored[1].number},
                     "line 2 of :" + std::string(label.name) + " is read as written, so " + std::string(written) +
                         " is not " + word + " but a label of that name, :" + word +
                         (word == "GOODBYE"             ? ", which a run shows as a page without ending the lesson"
                          : LabelExists(":" + word) ? std::string()
                                                    : ", which does not exist") +
                         "; write " + word + " in capitals");
}

}  // namespace

// The empty name is tested first, so labelName[0] is never read from an empty view. Callers rely
// on this too: after a false result they may index the name themselves.
bool LooksLikeText(std::string_view labelName) { return labelName.empty() || !IsNameStart(labelName[0]); }

// Goes through each file that has a source in two steps: first label by label, for what a label
// line and its neighbour show, then the notes ReadSourceFile took on the file as a whole. Files
// that are not checked get no warnings.
void CheckSourceLines(TCheckContext& ctx) {
  const std::vector<TSourceEntry>& files = ctx.sources.Files();
  for (std::size_t f = 0; f < files.size(); ++f) {
    const TSourceEntry& file = files[f];
    if (!file.source) continue;
    const TSourceFile& src = *file.source;
    // The last label in this file with a proper name. Labels that look like text do not replace
    // it, so when :PAGE1 is followed by two lines such as ":)" and ":-(", both warnings name
    // PAGE1. While it is empty there is no text before the line to cut off, and the warning is
    // left out.
    std::string_view previous;
    for (std::size_t i = 0; i < src.labels.size(); ++i) {
      const TSourceLabel& label = src.labels[i];
      TLabelId id = 0;
      if (file.checked && ctx.sources.IdOfTextLabel(f, i, id)) {
        // A label read first in a file with its text is the one a run reads.
        const TSourceLabel* first = ctx.sources.SourceOf(id);
        // Compared by address, not by name, since both copies have the same name. This works only
        // because label is a reference into the file's own list; a copy of it would always differ.
        if (first != nullptr && first != &label) {
          ctx.report.Warning(TPlace{src.path, label.line},
                             "label :" + std::string(label.name) + " is defined again: a run reads only the first one, at " +
                                 PlaceText(ctx.sources.LabelPlaceOf(id)));
        }
      }
      if (file.checked && LooksLikeText(label.name) && !previous.empty()) {
        const TPlace here{src.path, label.line};
        // Three cases: a bare colon, a space before a proper name, and other text. A name of
        // spaces alone trims to nothing, and its character 0 is then the null character, so it
        // falls to the last case.
        if (label.name.empty()) {
          // A bare colon with no lines after it hides nothing, so it passes without a warning.
          if (!label.stored.empty()) {
            ctx.report.Warning(here, "a line holding only ':' ends the text of :" + std::string(previous) +
                                         ": the lines after it, up to the next label, are never shown");
          }
        } else if (label.name[0] == ' ' && IsNameStart(TrimLeft(std::string(label.name))[0])) {
          // A label line written with a space after its colon.
          const std::string meant = TrimLeft(std::string(label.name));
          ctx.report.Warning(here, "this line opens the label \": " + meant + "\", whose name begins with a space (it "
                                   "is not :" + meant + "): write it without the space after the colon if it is meant "
                                   "as :" + meant + ", or indent it by a space to keep it as text of :" +
                                   std::string(previous));
        } else {
          ctx.report.Warning(here, "this line starts with ':' and so opens a label, :" + std::string(label.name) +
                                       "; the lines after it are no longer part of :" + std::string(previous) +
                                       " (indent the line by a space to keep it as text)");
        }
      }
      // With :Q1.NQ directly followed by :Q2, the tag holds no lines and :Q2 is a label of its
      // own. The last label of a file has no neighbour to look at.
      if (file.checked && label.stored.empty() && i + 1 < src.labels.size() && IsBranchTag(label.name)) {
        // The labels of a branch written with their colons open labels.
        const TSourceLabel& next = src.labels[i + 1];
        ctx.report.Warning(TPlace{src.path, next.line},
                           ":" + std::string(label.name) + " is empty, so a run takes the default way on: this line "
                           "starts with ':' and opens a label, :" + std::string(next.name) + "; write the labels of a branch without their "
                           "colon (" + std::string(next.name) + ")");
      }
      if (file.checked && i + 1 < src.labels.size()) CheckTryLimitLine2(ctx, src, label, src.labels[i + 1]);
      if (file.checked) CheckTryLimitWords(ctx, src, label);
      if (!LooksLikeText(label.name)) previous = label.name;
    }
    if (!file.checked) continue;
    // A character repeated within a line is reported once, but again for each further line that
    // holds it.
    std::set<std::pair<long, char32_t>> seen;
    for (const TFallbackNote& note : src.fallbacks) {
      if (!seen.insert({note.line, note.character}).second) continue;
      ctx.report.Warning(TPlace{src.path, static_cast<int>(note.line)}, FallbackText(note));
    }
    // Both numbers must be set, as 0 stands for none. This case goes before the Latin-1 one, so a
    // file gets at most one of the two encoding warnings.
    if (src.notUtf8Line > 0 && src.utf8Line > 0) {
      // A text pasted together from a UTF-8 file and another: every line is read as code page 437.
      char32_t u = 0;
      // The result needs no test: NotUtf8 stored the sample only after decoding it as one whole
      // character.
      DecodeUtf8(src.utf8Sample, u);
      std::string meant;
      // The message shows the character both ways. For é, meant is the single byte 0x82 of code
      // page 437, while the raw sample 0xC3 0xA9 shows as ├⌐.
      AppendCp437(meant, u);
      ctx.report.Warning(TPlace{src.path, src.notUtf8Line},
                         "this line is not UTF-8, though line " + std::to_string(src.utf8Line) +
                             " is, so the whole text is read as code page 437 and the UTF-8 characters show as "
                             "others (" + meant + " as " + src.utf8Sample + "); save the whole file as UTF-8");
    } else if (!src.latinLines.empty()) {
      // Only the first such line is reported and the others are counted. For example, the byte
      // 0xE9 is Θ in code page 437 and é in Latin-1.
      const auto [line, c] = src.latinLines.front();
      std::string latin;
      AppendCp437(latin, static_cast<char32_t>(c));  // Latin-1 is the first 256 characters
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", c);
      // The list is not empty here, so the subtraction cannot wrap below 0. Three lines give "(2
      // more lines like this)", a single one adds nothing.
      const std::size_t more = src.latinLines.size() - 1;
      ctx.report.Warning(TPlace{src.path, line},
                         "the text is read as code page 437, where the byte " + std::string(hex) + " after a letter is " +
                             std::string(1, static_cast<char>(c)) + "; if the file was saved as Windows-1252 or "
                             "Latin-1, where it is " + latin + ", save it as UTF-8 instead" +
                             (more > 0 ? " (" + std::to_string(more) + " more line" + (more > 1 ? "s" : "") +
                                             " like this)"
                                       : std::string()));
    }
    if (src.endLine > 0) {
      ctx.report.Warning(TPlace{src.path, src.endLine},
                         "the character Ctrl-Z (26) ends the text here: the rest of the file after it is never read");
    }
    for (int line : src.fullLines) {
      ctx.report.Warning(TPlace{src.path, line},
                         "the line reaches 255 characters: what follows the 255th character is dropped");
    }
  }
}

// Needs the kUsed and kPresented marks complete, so it must run after the lesson has been walked.
// Each unused label is judged by its owner, the name before the first dot: an owner only included
// in pages, an owner that is used but not with this tag, a task tag, or an owner that is not
// reached at all.
void CheckUnreached(TCheckContext& ctx, std::string_view start) {
  const std::string from = "no path from " + std::string(start);
  // Shared by the first and the last case below, which speak of the owner as a whole and so warn
  // once for all its labels.
  TKeySet reported;  // owners
  const std::vector<TSourceEntry>& files = ctx.sources.Files();
  for (std::size_t f = 0; f < files.size(); ++f) {
    const TSourceEntry& file = files[f];
    if (!file.checked || !file.source) continue;
    const std::vector<TSourceLabel>& labels = file.source->labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const TSourceLabel& label = labels[i];
      TLabelId id = 0;
      // LooksLikeText must come first, as it rules out the empty name before name[0] is read.
      // Names that begin with an underscore are passed over.
      if (LooksLikeText(label.name) || label.name[0] == '_' || !ctx.sources.IdOfTextLabel(f, i, id)) continue;
      if (ctx.Has(id, TCheckContext::kUsed)) continue;
      if (ctx.sources.SourceOf(id) != &label) continue;  // a later copy: reported as such
      // The first dot, unlike in IsBranchTag: Q1.HL.2 belongs to Q1. A name without a dot is its
      // own owner.
      const std::size_t dot = label.name.find('.');
      const std::string_view owner = dot == std::string::npos ? label.name : label.name.substr(0, dot);
      if (ctx.Used(owner) && !ctx.Has(owner, TCheckContext::kPresented)) {
        if (!reported.Insert(ctx.sources.IdOf(owner))) continue;
        ctx.report.Warning(TPlace{file.source->path, label.line},
                           from + " asks :" + std::string(owner) + ": pages only include its text, so " +
                               ":" + std::string(label.name) + " and the other tags of it are never used");
        continue;
      }
      // The owner is presented as well, or the case above would have taken it. Each tag gets its
      // own warning here, because the message is about that tag's name.
      if (ctx.Used(owner)) {
        ctx.report.Warning(TPlace{file.source->path, label.line},
                           "no path of the lesson uses :" + std::string(label.name) + " (" + ":" + std::string(owner) +
                               " does not read a tag of this name)");
        continue;
      }
      // The test for npos is needed, since substr throws when it starts past the end.
      const std::string tag = dot == std::string::npos ? std::string() : UpperCase(label.name.substr(dot));
      if (tag == ".DETAIL" || tag == ".GROUPS") {
        // The labels of a task: read only for the tasks :CONCEPTS names.
        ctx.report.Warning(TPlace{file.source->path, label.line},
                           "no task of :CONCEPTS is named " + std::string(owner) + ", so a run never reads :" +
                               std::string(label.name) + "; name the label after a task of :CONCEPTS");
        continue;
      }
      // The first unused label of an owner in file order carries the warning: with Q7, Q7.HL and
      // Q7.NQ all unused, only the line of :Q7 is reported.
      if (!reported.Insert(ctx.sources.IdOf(owner))) continue;
      ctx.report.Warning(TPlace{file.source->path, label.line}, from + " reaches :" + std::string(owner));
    }
  }
}

}  // namespace mero
