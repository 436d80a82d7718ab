// Text at the program's edges: code page 437 out as UTF-8 and as ASCII
// (overstrikes kept aligned), UTF-8 in as code page 437 with its fallbacks,
// the UTF-8 decoder, and the charset of a locale name.
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/locale_charset.h"

namespace mero {
namespace {

// One table drives both output forms: UTF-8 keeps the character, while ASCII may widen it, as byte
// 0xAB gives ½ in one and the three characters 1/2 in the other. The control bytes 0x14 and 0x15
// print as ¶ and §, yet CR, LF, form feed, tab and escape pass through unchanged.
TEST(Cp437Out, Utf8AndAsciiForms) {
  const struct {
    // A literal such as "\x81" "ber" is split because a hex escape takes in all hex digits that
    // follow, so b and e would join the number.
    std::string cp437, utf8, ascii;
  } cases[] = {
      {"plain text", "plain text", "plain text"},
      {"Caf\x82 \x81" "ber", "Café über", "Cafe uber"},
      {"\x15 4 \x14 2", "§ 4 ¶ 2", "(S) 4 (P) 2"},
      {"hard\xFFspace", "hard space", "hard space"},
      {"\xAB \xF1 \xF8", "½ ± °", "1/2 +/- deg"},
      {"\xDA\xC4\xBF\xB3\xC9\xCD\xBB", "┌─┐│╔═╗", "+-+|+=+"},
      {"\xB0\xDB\xE1\x91", "░█ßæ", "##ssae"},
      {"line\r\n\f\t\x1b[1m", "line\r\n\f\t\x1b[1m", "line\r\n\f\t\x1b[1m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.cp437;
    EXPECT_EQ(Cp437ToAscii(c.cp437), c.ascii) << c.cp437;
    EXPECT_EQ(Cp437ToCharset(c.cp437, TCharset::Cp437), c.cp437);
  }
}

TEST(Cp437Out, EveryByteGivesValidUtf8AndPlainAscii) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = Cp437ToUtf8(one);
    // IsUtf8Text is false for pure ASCII, so bytes below 0x80 are excused, except 20 and 21, which
    // must become the multi-byte ¶ and §. 0xFF passes either way.
    EXPECT_TRUE(IsUtf8Text(utf8) || (b < 0x80 && b != 20 && b != 21) || b == 0xFF) << b;
    for (char c : Cp437ToAscii(one)) {
      EXPECT_LT(static_cast<unsigned char>(c), 0x80) << b;
      // Control bytes may stay control bytes, but a printable or high byte must not turn into one.
      if (b >= 0x20) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << b;
      }
    }
  }
}

// When a character widens, the backspaces over it and the character struck on top must widen too.
// In the bold case, a and ½ take 1 + 3 columns, so two backspaces become four. In the underline
// case the underscore under ½ becomes three, but a blank struck over a blank stays single. Widths
// are forgotten at a line end.
TEST(Cp437Out, AsciiOverstrikesBackOverWholeFallbacks) {
  const struct {
    const char* what;
    std::string cp437, ascii;
  } cases[] = {
      {"bold", "a\xAB\b\ba\xAB", "a1/2\b\b\b\ba1/2"},
      {"underline", "\xAB" "b\b\b__", "1/2b\b\b\b\b____"},
      {"blank under a blank", "\xE1 \b\b_ ", "ss \b\b\b__ "},
      {"plain characters", "ab\b\bab", "ab\b\bab"},
      {"a new line starts again", "\xAB\r\nx\bx", "1/2\r\nx\bx"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToAscii(c.cp437), c.ascii) << c.what;
}

TEST(Cp437In, CharactersOfTheCodePageComeBackAsTheirBytes) {
  for (int b = 0x80; b < 0x100; ++b) {
    std::string out;
    EXPECT_TRUE(AppendCp437(out, Cp437ToUnicode(static_cast<unsigned char>(b)))) << b;
    EXPECT_EQ(out, std::string(1, static_cast<char>(b))) << b;
  }
  for (char32_t u : {U'\t', U'A', U'\x7F'}) {
    std::string out;
    EXPECT_TRUE(AppendCp437(out, u));
    EXPECT_EQ(out, std::string(1, static_cast<char>(u)));
  }
  // § and ¶ sit at 0x15 and 0x14, below the range of the first loop, so they are checked by hand.
  std::string signs;
  EXPECT_TRUE(AppendCp437(signs, U'§'));
  EXPECT_TRUE(AppendCp437(signs, U'¶'));
  EXPECT_EQ(signs, "\x15\x14");
}

// A false result means that a substitute was stored, not that the call failed. The substitute may
// be empty (soft hyphen, zero-width space), and a character with no likeness becomes a question
// mark.
TEST(Cp437In, FallbacksForWhatTheCodePageLacks) {
  const struct {
    char32_t u;
    std::string stored;
  } cases[] = {
      {U'“', "\""}, {U'”', "\""},    {U'‘', "'"},   {U'—', "--"},  {U'–', "-"},       {U'…', "..."},
      {U'€', "EUR"}, {U'©', "(C)"}, {U'™', "(TM)"}, {U'Ã', "A"},   {U'Œ', "OE"},      {U'ł', "l"},
      {U'ž', "z"},  {U'━', "\xC4"}, {U'╭', "\xDA"}, {U'•', "\xF9"}, {U'\u00AD', ""},  {U'\u200B', ""},
      {U'\u2009', " "}, {U'\u202F', "\xFF"}, {U'☺', "?"}, {U'中', "?"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(AppendCp437(out, c.u)) << static_cast<unsigned>(c.u);
    EXPECT_EQ(out, c.stored) << static_cast<unsigned>(c.u);
  }
}

TEST(Cp437In, NoFallbackAddsMarkupToALesson) {
  for (char32_t u = 0x80; u < 0x3000; ++u) {
    const std::string_view f = Cp437FallbackOf(u);
    for (char c : f) {
      const unsigned char b = static_cast<unsigned char>(c);
      // These characters are refused anywhere in a fallback, whereas the colon and asterisk below
      // are refused just as its first character.
      EXPECT_TRUE(b >= 0x20 && c != '|' && c != '^' && c != '<' && c != '>' && c != '&')
          << static_cast<unsigned>(u);
    }
    if (!f.empty()) {
      EXPECT_TRUE(f[0] != ':' && f[0] != '*') << static_cast<unsigned>(u);
    }
  }
}

// The length is 1 to 4 for a valid sequence, 0 when the bytes end too early but are right so far,
// and -1 when they can't be valid. So "\xC3" gives 0, but "\xC3(" gives -1.
TEST(Utf8, DecodesValidSequencesAndRefusesTheRest) {
  const struct {
    std::string bytes;
    int length;
    char32_t u;
  } cases[] = {
      {"A", 1, U'A'},
      {"\xC3\xA9x", 2, U'é'},
      {"\xE2\x82\xAC", 3, U'€'},
      {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
      {"\xC3", 0, 0},          // cut short
      {"\xE2\x82", 0, 0},      // cut short
      {"\x80", -1, 0},         // stray continuation byte
      {"\xC0\x80", -1, 0},     // overlong
      {"\xE0\x80\x80", -1, 0}, // overlong
      {"\xED\xA0\x80", -1, 0}, // surrogate
      {"\xF4\x90\x80\x80", -1, 0},  // above U+10FFFF
      {"\xC3(", -1, 0},
      {"\x82", -1, 0},         // a code page 437 letter
  };
  for (const auto& c : cases) {
    char32_t u = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, u), c.length) << c.bytes;
    if (c.length > 0) {
      EXPECT_EQ(u, c.u) << c.bytes;
    }
  }
}

// Plain ASCII counts as not UTF-8, and one bad byte rejects the whole text, even after a valid é.
TEST(Utf8, TextIsUtf8WhenValidWithAMultiByteSequence) {
  const struct {
    std::string text;
    bool utf8;
  } cases[] = {
      {"", false},
      {"ascii only", false},
      {"Café", true},
      {"Caf\x82", false},
      {"\xC3\xA9 and \x82", false},
      {"\xC9\xCD\xBB", false},  // ╔═╗ in code page 437
      {"\xC3\xA9", true},       // ├⌐ in code page 437, é in UTF-8: taken as UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8Text(c.text), c.utf8) << c.text;
}

// The line is judged as a whole: the last case holds a valid é and a stray 0x82, so its bytes stay
// as they are.
TEST(Utf8, TypedLinesReachTheLessonAsCodePage437) {
  const struct {
    std::string typed, cp437;
  } cases[] = {
      {"café", "caf\x82"},
      {"caf\x82", "caf\x82"},
      {"plain", "plain"},
      {"€5 “ok”", "EUR5 \"ok\""},
      {"\xC3\xA9 \x82", "\xC3\xA9 \x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(OutsideToCp437(c.typed), c.cp437) << c.typed;
}

TEST(Charset, NamesAndLocales) {
  EXPECT_EQ(CharsetNamed("cp437"), TCharset::Cp437);
  EXPECT_EQ(CharsetNamed("IBM437"), TCharset::Cp437);
  EXPECT_EQ(CharsetNamed("UTF-8"), TCharset::Utf8);
  EXPECT_EQ(CharsetNamed("utf8"), TCharset::Utf8);
  EXPECT_EQ(CharsetNamed("ASCII"), TCharset::Ascii);
  EXPECT_EQ(CharsetNamed("latin1"), std::nullopt);
  EXPECT_EQ(CharsetNamed(""), std::nullopt);
  // A locale that names no charset falls back to ASCII, and a modifier such as @euro doesn't hide
  // the charset before it.
  const struct {
    const char* name;
    TCharset charset;
  } locales[] = {
      {"", TCharset::Ascii},
      {"C", TCharset::Ascii},
      {"POSIX", TCharset::Ascii},
      {"C.UTF-8", TCharset::Utf8},
      {"en_GB.utf8", TCharset::Utf8},
      {"de_DE.UTF-8@euro", TCharset::Utf8},
      {"xx_NOWHERE", TCharset::Ascii},
  };
  for (const auto& l : locales) EXPECT_EQ(CharsetOfLocaleName(l.name), l.charset) << l.name;
}

}  // namespace
}  // namespace mero
