// The traps of the rules are warnings at the line that sets them off, each
// saying what a run will do; a lesson that avoids them gets none.
#include "check_fixture.h"

namespace mero::testing {
namespace {

// Pages :<prefix>1 to :<prefix>n.
std::string Pages(const std::string& prefix, int n) {
  // Starts empty and stays so when n is below 1, because the loop then does not run. The prefix
  // has to be given without a colon, since the loop writes the colon itself.
  std::string text;
  // Two lines are added for each page, so Pages("S", 2) gives ":S1", "page", ":S2", "page". The
  // numbers run from 1 to n with no gap, which lets a set such as R[S1...S99] find a label for
  // each name in its range.
  for (int i = 1; i <= n; ++i) text += ":" + prefix + std::to_string(i) + "\npage\n";
  // The text ends with a line break, so it can stand last in a lesson or have another label put
  // straight after it without the two running into one line.
  return text;
}

// Each case is a small lesson of its own, so a case can be added or changed without moving the
// line numbers of its neighbours. ALessonThatAvoidsTheTrapsGetsNoWarning holds the other side of
// many of these rules; a changed rule usually needs a look at both. The expected messages hold raw
// code page 437 bytes where a letter is not ASCII: the UTF-8 letter \xC3\xA9 of a lesson appears
// in a message as \x82.
TEST_F(CheckTest, TrapsAreWarningsAtTheirLines) {
  // With 300 characters the line is well past the limit of 255 that its case expects to be told
  // about. The parentheses matter: they ask for a count and a character, while braces would be
  // taken as a list of characters.
  const std::string longLine(300, 'x');
  const TLineCase cases[] = {
      {"a text line that becomes a label", ":Q1\nSmile\n:-)\nmore\n:Q1.NQ\nGOODBYE\n", 7,
       "opens a label, :-); the lines after it are no longer part of :Q1"},
      {"a branch written with its colon", ":Q1\nx\n:Q1.NQ\n:Q2\n:Q2\ntwo\n:Q2.NQ\nGOODBYE\n", 8,
       ":Q1.NQ is empty, so a run takes the default way on: this line starts with ':' and opens a label, :Q2; write "
       "the labels of a branch without their colon (Q2)"},
      {"a label line with a space after its colon", ":Q1\nx\n:Q1.NQ\nQ2\n: Q2\ntwo\n:Q2\nx\n:Q2.NQ\nGOODBYE\n", 9,
       "this line opens the label \": Q2\", whose name begins with a space (it is not :Q2): write it without the space "
       "after the colon if it is meant as :Q2, or indent it by a space to keep it as text of :Q1.NQ"},
      {"a try limit's GOODBYE in small letters",
       ":Q1\nx\n:Q1.CHOICES\nA:=A\n:Q1.A!\n:Q1.LIMITTRIES\n2\ngoodbye\n:Q1.NQ\nGOODBYE\n", 12,
       "line 2 of :Q1.LIMITTRIES is read as written, so goodbye is not GOODBYE but a label of that name, :GOODBYE, "
       "which a run shows as a page without ending the lesson; write GOODBYE in capitals"},
      {"a lone colon", ":Q1\nx\n:Q1.NQ\nGOODBYE\n:\nhidden\n", 9, "ends the text of :Q1.NQ"},
      {"a duplicate label", ":Q1\nx\n:Q1.NQ\nGOODBYE\n:Q1\nagain\n", 9,
       "label :Q1 is defined again: a run reads only the first one, at LESSON.TXT:5"},
      {"a character code page 437 lacks", ":Q1\nIt costs 5 \xE2\x82\xAC.\n:Q1.NQ\nGOODBYE\n", 6,
       "U+20AC is not in code page 437; stored as \"EUR\""},
      {"a line cut at 255", ":Q1\n" + longLine + "\n:Q1.NQ\nGOODBYE\n", 6, "the line reaches 255 characters"},
      {"a letter saved in Windows-1252", ":Q1\nCaf\xE9 cr\xE8me\n:Q1.NQ\nGOODBYE\n:GOODBYE\n\xC9l\xE8ve\n", 6,
       "the text is read as code page 437, where the byte 0xE9 after a letter is \xE9; if the file was saved as "
       "Windows-1252 or Latin-1, where it is \x82, save it as UTF-8 instead (1 more line like this)"},
      {"a text pasted together from UTF-8 and Windows-1252",
       ":Q1\nCaf\xC3\xA9 au lait\n:Q1.NQ\nGOODBYE\n:GOODBYE\nCaf\xE9 cr\xE8me\n", 10,
       "this line is not UTF-8, though line 6 is, so the whole text is read as code page 437 and the UTF-8 characters "
       "show as others (\x82 as \xC3\xA9); save the whole file as UTF-8"},
      {"a Ctrl-Z before the end of the file", ":Q1\nx\n:Q1.NQ\nGOODBYE\n\x1A\n", 9,
       "the character Ctrl-Z (26) ends the text here: the rest of the file after it is never read"},
      {"a Ctrl-Z after text of a UTF-8 line", ":Q1\nCaf\u00e9\n:Q1.NQ\nGOODBYE \x1A\n", 8,
       "the character Ctrl-Z (26) ends the text here"},
      {"segments joined", ":Q1\nIt rains|today.\n:Q1.NQ\nGOODBYE\n", 6,
       "a bar joins \"rains\" and \"today.\" without a space: the page shows \"rainstoday.\""},
      {"joined to an included label", ":Q1\nSee|:DEF\n:Q1.NQ\nGOODBYE\n:DEF\nA definition\n", 6,
       "the page shows \"SeeA\""},
      {"joined words shown without their codes", ":Q1\n^CTitle^C|^BText^B here.\n:Q1.NQ\nGOODBYE\n", 6,
       "a bar joins \"Title\" and \"Text\" without a space: the page shows \"TitleText\""},
      {"joined to an included label's segments", ":Q1\nSee|:DEF\n:Q1.NQ\nGOODBYE\n:DEF\nthis|/new line\n", 6,
       "a bar joins \"See\" and \"this\" without a space"},
      {".REPLACES for later questions",
       ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.REPLACES\nY|Aye\n:Q1.NQ\nQ2\n:Q2\ny\n:Q2.Y\n:Q2.N\n:Q2.NQ\nGOODBYE\n", 10,
       ".REPLACES sets Y for the rest of the lesson, not only for :Q1: the button Y of :Q2 reads \"Aye\""},
      {".UNIQUE of an engine text", ":Q1\nx\n:Q1.UNIQUE\nNR|Try once more.\n:Q1.NQ\nGOODBYE\n", 8,
       ".UNIQUE sets NR for the rest of the lesson"},
      {"a title from feedback", ":Q1\nx\n:Q1.Y!\nCount again.\n:Q1.N\n:Q1.NQ\nGOODBYE\n", 7,
       "the feedback page of :Q1.Y! gets a window title from its first words (a word followed by a full stop, here \"again\")"},
      {"progressive texts in small letters", ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.PROGRESSIVERESPONSE\n^tNot yet|<:P2>\n:P2\n^tTwo\n:Q1.NQ\nGOODBYE\n", 10,
       ".PROGRESSIVERESPONSE is read in capitals and split at its bars, so its tries show \"^TNOT YET\", \"<:P2>\""},
      {".REPEAT naming no response", ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.REPEAT\nNo\n:Q1.NQ\nGOODBYE\n", 10,
       ".REPEAT names NO, which is no response of :Q1 (its responses: Y, N), so it asks nothing again"},
      {"a number tag no answer gives", ":Q1\nHow far below zero?\n:Q1.NC\n-3|5\n:Q1.-3!\n:Q1.4\n:Q1.NQ\nGOODBYE\n", 9,
       "no answer chooses :Q1.-3!: an answer counts only its digits, as a number from 3 to 5"},
      {"a sub-question going on to the next one", ":Q1\nHow many?\n:Q1.NC\n1|6\n:Q1.4!\n:Q1.5\n:Q1-4\nRight.\n:Q1-5\nNo.\n"
       ":Q1.NQ\nGOODBYE\n", 11, ":Q1-4, the sub-question of :Q1.4!, goes on to :Q1-5 (the label numbered one higher)"},
      {"choose-all feedback by order", ":Q1\nx\n:Q1.NC\n1|3\n:Q1.SHOWCHOICES\ny\n:Q1.1P\n/Yes\n:Q1.1\n:Q1.2\n:Q1.3P!\n/Yes\n:Q1.3\n"
       ":Q1.NQ\nGOODBYE\n", 15,
       ":Q1.3P! is the 2nd P tag of :Q1, so a run shows it for choice 2, not for choice 3"},
      {"GOODBYE in a sub-lesson", ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1-N\nA sub-question\n:Q1-N.NQ\nGOODBYE\n:Q1.NQ\nGOODBYE\n", 12,
       "GOODBYE does not end the lesson from a sub-lesson (:Q1-N runs inside one here): the run shows the text of "
       ":GOODBYE as a page of the sub-lesson"},
      {"a title from the no-match page", ":Q1\nx\n:Q1.CHOICES\nA:=X\n:Q1.A!\n:Q1.NOMATCH\nTry again.\n:Q1.NQ\nGOODBYE\n", 10,
       "the feedback page of :Q1.NOMATCH gets a window title from its first words (a word followed by a full stop, "
       "here \"again\")"},
      {"a title from the try-limit page", ":Q1\nx\n:Q1.CHOICES\nA:=X\n:Q1.A!\n:Q1.LIMITTRIES\n2\nGOODBYE\n"
       ":Q1.LIMITMESSAGE\nToo bad.\n:Q1.NQ\nGOODBYE\n", 13, "the page of :Q1.LIMITMESSAGE gets a window title"},
      {"a title from .END below no feedback", ":Q1\nx\n:Q1.Y!\n:Q1.N\n^TNo|no\n:Q1.END\n/Ended. Of Q1.\n:Q1.NQ\nGOODBYE\n", 10,
       "the page of :Q1.END gets a window title from its first words (a word followed by a full stop, here \"Ended\")"},
      {"a title from .END below one word", ":Q1\nx\n:Q1.Y!\nRight\n:Q1.END\nDone. Next.\n:Q1.NQ\nGOODBYE\n", 9,
       "the feedback page of :Q1.Y! with :Q1.END gets a window title"},
      {"a title from the more page", ":Q1\nx\n:Q1.Y!\n^TYes|y\n:Q1.MORE\nSee more.\n:Q1.NQ\nGOODBYE\n", 9,
       "the page of :Q1.MORE gets a window title"},
      {"a title from a progressive item", ":Q1\nx\n:Q1.Y!\n^TYes|y\n:Q1.N\n:Q1.PROGRESSIVERESPONSE\n<:P1>\n:Q1.NQ\nGOODBYE\n"
       ":P1\nNot so.\n", 11, "the feedback page of .PROGRESSIVERESPONSE item 1 (<:P1>) gets a window title"},
      {"a misspelt tag of a free-response question",
       ":Q1\nx\n:Q1.CHOICES\nA:=X\n:Q1.A!\n:Q1.HNT\nA hint\n:Q1.NQ\nGOODBYE\n", 10,
       "a run never reads :Q1.HNT: it is not a reserved tag, and :Q1.CHOICES names no response HNT"},
      {"a hypertext target without its colon",
       ":Q1\nSee|:DEF\n:Q1.NQ\nGOODBYE\n:DEF\nthe word\n:DEF.HL\nWORD|NOTE\n:NOTE\nn\n", 12,
       "hypertext phrase \"WORD\" shows the text \"NOTE\" itself, not the label :NOTE; write |:NOTE"},
      {"a second line of .NQ", ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.NQ\nGOODBYE\nQ2\n:Q2\ntwo\n:Q2.NQ\nGOODBYE\n", 11,
       "a run reads only the first line of :Q1.NQ, so \"Q2\" is never used; to give each answer its own label, write "
       "them on one line separated by bars: GOODBYE|Q2"},
      {"a second line of .REPEAT", ":Q1\nx\n:Q1.A!\n:Q1.B\n:Q1.C\n:Q1.REPEAT\nB\nC\n:Q1.NQ\nGOODBYE\n", 12,
       "a run reads only the first line of :Q1.REPEAT, so \"C\" is never used; write them on one line separated by "
       "bars: B|C"},
      {"an indented label line", ":Q1\nx\n:Q1.NQ\nQ2\n\t:Q2\nPage two\n:Q2.NQ\nGOODBYE\n", 9,
       "this line is indented, so it is not a label but line 2 of :Q1.NQ, which a run never reads"},
      {"a choice question of one response", ":Q1\nIs rain water?\n:Q1.Y!\nYes.\n:Q1.NQ\nGOODBYE\n", 5,
       ":Q1 has one response, :Q1.Y!: it shows one button, and every student gets its 10 points at the first try"},
      {"every response right", ":Q1\nIs fire hot?\n:Q1.Y!5\n:Q1.N!5\n:Q1.NQ\nGOODBYE\n", 5,
       "every response of :Q1 is worth 5 points, so every answer counts as right in the results and the class "
       "statistics"},
      {"a hint of a choice question", ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.HINT\nThink.\n:Q1.NQ\nGOODBYE\n", 9,
       ":Q1.HINT is never shown: :Q1 is a choice question, and only free-response and choose-all questions offer the "
       "Hint and Give Up buttons"},
      {"a give-up page of a number question", ":Q1\nHow many?\n:Q1.NC\n1|5\n:Q1.3!\n:Q1.GIVEUP\nThree.\n:Q1.NQ\nGOODBYE\n",
       10, ":Q1.GIVEUP is never shown: :Q1 is a number question"},
      {"a second tag of a choice response", ":Q1\nRain?\n:Q1.Y!\n:Q1.N\n:Q1.Y\nagain\n:Q1.NQ\nGOODBYE\n", 9,
       ":Q1.Y is a second tag of response Y (the first is :Q1.Y!): :Q1 shows two buttons with the same caption"},
      {"a second tag of a number response", ":Q1\nHow many?\n:Q1.NC\n1|5\n:Q1.3!\n:Q1.3\n:Q1.NQ\nGOODBYE\n", 10,
       ":Q1 takes the answer 3 as :Q1.3, the last of them"},
      {"a second tag of a free response", ":Q1\nx\n:Q1.CHOICES\nY:=YES\n:Q1.Y!\n:Q1.Y\n:Q1.NQ\nGOODBYE\n", 10,
       "a run never reads :Q1.Y: response Y of :Q1 is :Q1.Y!"},
      {"<AUTHOR> with one author", ":Q1\nBy the <Author>.\n:Q1.NQ\nGOODBYE\n:title\nT\n\nAnn Author\nHolder\n", 6,
       "<AUTHOR> shows the word AUTHOR: it is set (to \"authors\") only when the author lines of :title hold more than "
       "one empty line, and they hold 0"},
      {".HL read as a response", ":Q1\nHow many?\n:Q1.NC\n1|3\n:Q1.2!\n:Q1.HL\nWORD|:DEF\n:Q1.NQ\nGOODBYE\n:DEF\nd\n", 10,
       ":Q1.HL is read as a response of :Q1"},
      {".HL on a text page", ":Q1\nA page\n:Q1.HL\nWORD|:DEF\n:Q1.NQ\nGOODBYE\n:DEF\nd\n", 7,
       ":Q1.HL is read as a response here"},
      {"an Alt key of the desktop", ":Q1\nx\n:Q1.OPTIONS\n~G~lossary|:GLOSSARY\n:Q1.NQ\nGOODBYE\n:GLOSSARY\ng\n", 8,
       "Alt-G is the desktop's Go Back key"},
      {"a menu's Alt key", ":Q1\nx\n:Q1.OPTIONS\nFacts|:GLOSSARY\n:Q1.NQ\nGOODBYE\n:GLOSSARY\ng\n", 8,
       "Alt-F opens the desktop's File menu"},
      {"an option key showing its text", ":Q1\nx\n:Q1.OPTIONS\n~K~ey|GLOSSARY\n:Q1.NQ\nGOODBYE\n:GLOSSARY\ng\n", 8,
       "shows the text \"GLOSSARY\" itself, not the label :GLOSSARY"},
      {"a question's option key without its label", ":Q1\nx\n:Q1.OPTIONS\n~K~ey|:DEF\n:Q1.NQ\nQ2\n:DEF\nd\n"
       ":Q2\ny\n:Q2.OPTIONS\n~K~ey|\n:Q2.NQ\nGOODBYE\n", 16,
       "option key \"Key\" has no label: a question's .OPTIONS line without one does not take the key away"},
      {"ten numbers", ":Q1\nHow many?\n:Q1.NC\n1|10\n:Q1.3!\n:Q1.NQ\nGOODBYE\n", 8,
       "the range 1 to 10 has ten numbers, so it is asked with an input line"},
      {"a trailing page eject", ":Q1\nA page^E\n:Q1.NQ\nGOODBYE\n", 5, "ends with a page eject (^E)"},
      {"^0+ at the end", ":Q1\nHow many?\n:Q1.CHOICES\nN:=\"^0+\"\n:Q1.N!\n:Q1.NQ\nGOODBYE\n", 8, "\"^0+\" at the end"},
      {"^0= at the end", ":Q1\nWhich?\n:Q1.CHOICES\nN:=A^0=|B\n:Q1.N!\n:Q1.NQ\nGOODBYE\n", 8, "\"^0=\" at the end"},
      {"a choose-all question", ":Q1\nTick\n:Q1.NC\n1|2\n:Q1.SHOWCHOICES\n:Q1.1!\n:Q1.2\n:Q1.NQ\nGOODBYE\n", 5,
       "choose-all question :Q1 is never recorded in the class statistics"},
      {"a progressive item as text", ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.PROGRESSIVERESPONSE\nP1\n:Q1.NQ\nGOODBYE\n:P1\np\n", 10,
       ".PROGRESSIVERESPONSE item P1 is shown as the text \"P1\""},
      {"list items past the responses", ":Q1\nPick\n:Q1.LIST\n@one\n@two\n:Q1.A!\n:Q1.NQ\nGOODBYE\n", 7,
       "the list has 2 items but :Q1 has 1 response: choosing item 2 or a later one gives the no-match feedback"},
      {"a word without hypertext", ":Q1\nLook up\n:Q1.LIST\n@Runoff\n:Q1.HYPERTEXT\n:Q1.Y\n:Q1.NQ\nGOODBYE\n", 8,
       "no hypertext phrase matches \"Runoff\""},
      {"no way on", ":Q1\nx\n:Q1.Y\n:Q1.N\n:Q1.REPEAT\nY|N\n", 5, "no way on from :Q1"},
      {"a label included inside itself", ":Q1\nSee|:DEF\n:Q1.NQ\nGOODBYE\n:DEF\nmore|:DEF\n", 10,
       "label :DEF is included inside itself: the page shows \"Label \":DEF\" includes itself.\" in its place"},
      {"choices kept under one key", ":Q1\nA cloud is\n:Q1.REPLACES\nA|Tiny bits\nB|Tiny drops\n:Q1.A\n:Q1.B!\n:Q1.NQ\nGOODBYE\n",
       5, "responses A and B of :Q1 are kept in the class statistics as \"T\" (the first character of their captions)"},
      {"numbers kept under one key", ":Q1\nHow many?\n:Q1.NC\n1|12\n:Q1.1\n:Q1.10\n:Q1.12!\n:Q1.NQ\nGOODBYE\n", 5,
       "responses 1, 10 and 12 of :Q1 are kept in the class statistics as \"1\""},
      {"a sub-question of a choice", ":Q1\nTick\n:Q1.NC\n1|2\n:Q1.SHOWCHOICES\n:Q1.1\n:Q1.2\n:Q1.NQ\nGOODBYE\n"
       ":Q1-2\nWhy two?\n", 14,
       ":Q1-2, the sub-question of choice 2 of the choose-all question :Q1, is asked after every answer, the choice "
       "ticked or not"},
      {"a limit message without a try limit", ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.REPEAT\nN\n:Q1.LIMITMESSAGE\nIt is yes.\n:Q1.NQ\nGOODBYE\n",
       11, ":Q1.LIMITMESSAGE is never shown: :Q1 has no .LIMITTRIES"},
      {"a try limit without its number", ":Q1\nx\n:Q1.Y!\n:Q1.N\n:Q1.REPEAT\nN\n:Q1.LIMITTRIES\nthree\nGOODBYE\n"
       ":Q1.LIMITMESSAGE\nIt is yes.\n:Q1.NQ\nGOODBYE\n", 14,
       ":Q1.LIMITMESSAGE is never shown: :Q1.LIMITTRIES has no number of tries on its line 1"},
      {"a try limit's label written with its colon",
       ":Q1\nx\n:Q1.CHOICES\nA:=A\n:Q1.A!\n:Q1.NQ\nQ5\n:Q1.LIMITTRIES\n2\n:Q5\nfive\n:Q5.NQ\nGOODBYE\n"
       ":Q2\ntwo\n:Q2.NQ\nGOODBYE\n", 14,
       ":Q1.LIMITTRIES has no line 2, so when the tries run out the run goes on to :Q2, the default next label: this "
       "line starts with ':' and opens a label, :Q5; write the label to go to on line 2 without its colon (Q5)"},
      {"a set longer than it holds", ":Q1\nx\n:Q1.NQ\nR[S1...S99],GOODBYE,2\n" + Pages("S", 99), 8,
       "the set lists more labels than its 255 characters hold: a run keeps only the first 66 (up to :S66, which "
       "may be cut short)"},
  };
  // The severity is given once for the whole table, so a trap that is to be reported as an error
  // cannot stay among these cases and needs a table of its own.
  ExpectAtLines(cases, "warning");
}

// Codes that leave room between two segments, an included label whose
// first segment is a title, and the lines and shades of the code page join
// no words.
TEST_F(CheckTest, BarsBesideSpacingCodesJoinNoWords) {
  // The bars here stand next to a code that spaces or breaks the text, on the left side as in
  // "word^_|next" or on the right as in "Intro|^>Item". The table above holds the opposite: "It
  // rains|today." is warned about, and so is a bar between ^C and ^B, because those codes leave no
  // room and the page shows "TitleText". The bar in "See|:TITLED" is judged by the first segment
  // of the included label, which is a title and not a word that could be joined to "See". The
  // bytes \xE2\x94\x80 are the UTF-8 form of a horizontal box line, which code page 437 has, so
  // they bring no warning about a missing character either.
  const std::vector<std::string> found = CheckText(Lesson(
      ":Q1\nA word^_|next, Name:^>|value, Intro|^>Item, left^]|hang and ^\"|quote.\n"
      "End of part one.^E|Part two, before^l|after, top^J|middle.\n"
      "See|:TITLED\n\xE2\x94\x80\xE2\x94\x80|\xE2\x94\x80\xE2\x94\x80\n:Q1.NQ\nGOODBYE\n"
      ":TITLED\n^TA title|Its text.\n"));
  // The list has to be empty altogether, not only free of messages about bars. The lesson must
  // therefore stay correct in other ways too, with its labels defined and reached, and a failure
  // prints whatever was found.
  EXPECT_TRUE(found.empty()) << Joined(found);
}

// A choice question worth points refuses a button already tried, so its
// try limit counts only the answers that ask it again, each once; a limit
// past them is never reached, and neither is the label it leads to.
TEST_F(CheckTest, ATryLimitPastTheButtonsThatAskAgainIsNeverReached) {
  const auto lesson = [](const std::string& tries) {
    return Lesson(":Q1\nIs 9 a square?\n:Q1.Y!\n:Q1.N\n:Q1.M\n:Q1.REPEAT\nN|M\n:Q1.LIMITTRIES\n" + tries +  // 5..13
                  "\nQ2\n:Q1.NQ\nGOODBYE\n:Q2\nSquares.\n:Q2.NQ\nGOODBYE\n");                           // 14..20
  };
  EXPECT_EQ(CheckText(lesson("3")),
            (std::vector<std::string>{"LESSON.TXT:13: warning: the try limit of 3 is never reached: a run refuses a "
                                      "button of :Q1 already tried (a choice question worth points), so only 2 answers "
                                      "ask it again, and the run never goes on by .LIMITTRIES",
                                      "LESSON.TXT:17: warning: no path from :INTRO reaches :Q2"}));
  // With a limit of 2, pressing N and then M uses up the tries, and the run goes on to :Q2. Both
  // warnings must disappear together, which fixes the border between a limit that can be reached
  // and one that cannot.
  EXPECT_EQ(CheckText(lesson("2")), std::vector<std::string>{});
}

// <AUTHOR> in a one-author lesson is warned about, unless the lesson sets
// the variable itself (in small letters too).
TEST_F(CheckTest, AnAuthorVariableTheLessonSetsIsNotWarned) {
  // One author, with no empty line among the author lines. The empty line after the title T does
  // not count as one of them: the table above expects the message to say "they hold 0" for this
  // same title.
  const std::string title = ":title\nT\n\nAnn Author\nHolder\n";
  const std::string uses = ":Q1\nBy the <Author>.\n:Q1.NQ\nQ2\n:Q2\nTwo\n:Q2.NQ\nGOODBYE\n";
  // This shows that the lesson does set off the warning when nothing sets the variable. Without
  // it, the next check could pass simply because the warning had stopped working.
  EXPECT_TRUE(HasFinding(CheckText(Lesson(uses + title)), "LESSON.TXT:6: warning: <AUTHOR> shows the word AUTHOR"));
  // The setting belongs to :Q2, while the page that uses the variable is that of :Q1, which comes
  // first. A setting further on in the lesson is therefore enough to keep the warning away. Its
  // name is in small letters, unlike the <Author> on the page.
  const std::vector<std::string> set = CheckText(Lesson(uses + ":Q2.REPLACES\nauthor|Ann\n" + title));
  // Only the <AUTHOR> message is ruled out here, so another finding in this lesson would not fail
  // the test; the printed list shows what was found if it does.
  EXPECT_FALSE(HasFinding(set, "LESSON.TXT:", {"<AUTHOR> shows"})) << Joined(set);
}

// Its questions come close to the traps of the table without setting them off, so a rule made too
// broad fails here. The questions form one chain from :Q1 to :Q8 by their .NQ lines; a question
// added without a link from the chain would bring the warning that no path reaches it.
TEST_F(CheckTest, ALessonThatAvoidsTheTrapsGetsNoWarning) {
  // Each question keeps to the near side of a rule. In :Q1 a space stands before the bar, so "It
  // rains |today." joins no words. The range of :Q2 has nine numbers where ten would be warned
  // about. :Q1 sets Z to Zed, and :Q4, which has a response Z, sets it back before showing it. The
  // :title has two empty lines among its authors, so <AUTHOR> is set. The tag :Q6.NOTE would count
  // as never read if the page of :Q6 did not include it. In :Q7 the answers earn 10 and 5 points,
  // so they do not all count alike.
  const std::vector<std::string> found = CheckText(Lesson(
      ":Q1\n^TRain|It rains |today.|/A new line|/|:DEF\n:Q1.Y!\n^TRight|Well done.\n:Q1.N\n:Q1.REPLACES\nZ|Zed\n"  // 5..11
      ":Q1.OPTIONS\n~K~ey|:DEF\n:Q1.NQ\nQ2\n"                                                                          // 12..15
      ":Q2\nHow many?\n:Q2.NC\n1|9\n:Q2.3!\n:Q2.NQ\nQ3\n"                                                             // 16..22
      ":Q3\nHow many?\n:Q3.CHOICES\nN:=\"^0\"|\"^0+\"\n:Q3.N!\n:Q3.NQ\nQ4\n"                                         // 23..29
      // Its own .REPLACES puts the caption back; choices worth nothing, their feedback on one page.
      ":Q4\nTick\n:Q4.REPLACES\nZ|Z\n:Q4.NC\n1|2\n:Q4.SHOWCHOICES\n:Q4.1P\n/Ticked:\n:Q4.1\n rain.\n:Q4.2\n fog.\n"
      ":Q4.Z\n:Q4.NQ\nQ5\n"
      // A feedback label whose first line is blank shows no page; titled pages around .END.
      ":Q5\nx\n:Q5.Y!\n\nCount again.\n:Q5.N\n^TNo|Sorry.\n:Q5.END\nThe end.\n:Q5.NOMATCH\n^TAgain|Once more.\n"
      ":Q5.NQ\nQ6\n"
      // A free-response question reads its .HL; a tag of it that a page includes is read there.
      ":title\nT\n\nAnn\n\nBob\n\nCy\nHolder\n"
      "* A comment — its characters are never stored, nor is its end" + std::string(250, '.') + "\n"
      ":Q6\nx|/|:Q6.NOTE\n:Q6.NOTE\nA note by the <AUTHOR>\n:Q6.HL\nWORD|:DEF\n:Q6.CHOICES\nA:=X\n:Q6.A!\n:Q6.NQ\nQ7\n"
      // A try limit without line 2 goes on to the label that follows it.
      ":Q6.LIMITTRIES\n3\n"
      // Points for some answers, more for others; a hint and give-up page where the buttons are.
      ":Q7\nLiked it?\n:Q7.Y!10\n:Q7.N!5\n:Q7.NQ\nQ8\n"
      ":Q8\nType\n:Q8.CHOICES\nA:=X\n:Q8.A!\n:Q8.HINT\nAn x.\n:Q8.GIVEUP\nIt is x.\n:Q8.NQ\nGOODBYE\n"
      ":DEF\nA definition\n"));
  // One lesson covers many rules, so the printed findings are the quickest way to see which
  // question broke which of them. Their line numbers match the counts noted beside the first
  // strings.
  EXPECT_TRUE(found.empty()) << Joined(found);
}

// The signs a code page 437 author writes after letters are no Windows-1252
// letters, its box corners (valid UTF-8 by chance) no UTF-8 lines, and a
// Ctrl-Z that ends the file hides nothing.
TEST_F(CheckTest, CodePage437SignsAfterLettersAreNoWindowsLetters) {
  // Some strings are split, as in "\xE1" "e", because a hex escape takes in every hex digit that
  // follows; unsplit, the e, C or b after it would become part of the number. In the line of box
  // corners, the pairs C4 BF and CD BB each have the form of a two-byte UTF-8 character, which
  // must not make the line count as UTF-8 text in a file read as code page 437. The Ctrl-Z is
  // added behind the finished lesson, so that nothing but a line end comes after it.
  const std::vector<std::string> found =
      CheckText(Lesson(":Q1\nStra\xE1" "e, 5\xE6m, 20\xF8" "C, x\xFD, a\xFA" "b, caf\x82 \xE9 \xEA\n"
                       "\xDA\xC4\xBF \xC9\xCD\xBB\n:Q1.NQ\nGOODBYE\n") +
                "\x1A\r\n");
  // An empty list covers the three things at once: no advice to save the file as UTF-8, no message
  // about mixed encodings, and none about text lost behind the Ctrl-Z.
  EXPECT_TRUE(found.empty()) << Joined(found);
}

}  // namespace
}  // namespace mero::testing
