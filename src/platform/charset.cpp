// Conversions between code page 437 and UTF-8 or ASCII, the fallbacks for
// characters either side lacks, and the UTF-8 decoder they share.
#include "platform/charset.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/cp437.h"

namespace mero {

namespace {

// ASCII forms of the bytes 128 to 255.
constexpr const char* kAsciiHigh[128] = {
    "C",  "u",  "e",  "a",   "a",    "a",   "a",  "c",  "e",    "e",   "e",  "i",   "i",   "i",  "A",   "A",
    "E",  "ae", "AE", "o",   "o",    "o",   "u",  "u",  "y",    "O",   "U",  "c",   "GBP", "JPY", "Pts", "f",
    "a",  "i",  "o",  "u",   "n",    "N",   "a",  "o",  "?",    "-",   "-",  "1/2", "1/4", "!",  "<<",  ">>",
    "#",  "#",  "#",  "|",   "+",    "+",   "+",  "+",  "+",    "+",   "|",  "+",   "+",   "+",  "+",   "+",
    "+",  "+",  "+",  "+",   "-",    "+",   "+",  "+",  "+",    "+",   "+",  "+",   "+",   "=",  "+",   "+",
    "+",  "+",  "+",  "+",   "+",    "+",   "+",  "+",  "+",    "+",   "+",  "#",   "#",   "#",  "#",   "#",
    "a",  "ss", "G",  "pi",  "S",    "s",   "u",  "t",  "Ph",   "Th",  "O",  "d",   "oo",  "ph", "e",   "n",
    "=",  "+/-", ">=", "<=", "(",    ")",   "/",  "~",  "deg", ".",   ".",  "sqrt", "^n", "^2", "*",   " ",
};

// The text is in code page 437 bytes, not UTF-8, and goes to the output as it stands: "\xE1" is
// one output byte. An empty text drops the character.
struct Fallback {
  char32_t u;
  const char* text;
};

// Characters code page 437 lacks, in code order; Latin Extended-A, the
// spaces and the invisible characters are handled in Cp437FallbackOf.
constexpr Fallback kFallbacks[] = {
    {0x00A8, "\""},   {0x00A9, "(C)"},  {0x00AD, ""},     {0x00AE, "(R)"},  {0x00AF, "-"},
    {0x00B3, "3"},    {0x00B4, "'"},    {0x00B8, ","},    {0x00B9, "1"},    {0x00BE, "3/4"},
    {0x00C0, "A"},    {0x00C1, "A"},    {0x00C2, "A"},    {0x00C3, "A"},    {0x00C8, "E"},
    {0x00CA, "E"},    {0x00CB, "E"},    {0x00CC, "I"},    {0x00CD, "I"},    {0x00CE, "I"},
    {0x00CF, "I"},    {0x00D0, "D"},    {0x00D2, "O"},    {0x00D3, "O"},    {0x00D4, "O"},
    {0x00D5, "O"},    {0x00D7, "x"},    {0x00D8, "O"},    {0x00D9, "U"},    {0x00DA, "U"},
    {0x00DB, "U"},    {0x00DD, "Y"},    {0x00DE, "Th"},   {0x00E3, "a"},    {0x00F0, "d"},
    {0x00F5, "o"},    {0x00F8, "o"},    {0x00FD, "y"},    {0x00FE, "th"},   {0x03B2, "\xE1"},
    {0x03BC, "\xE6"}, {0x2010, "-"},    {0x2011, "-"},    {0x2012, "-"},    {0x2013, "-"},
    {0x2014, "--"},   {0x2015, "--"},   {0x2018, "'"},    {0x2019, "'"},    {0x201A, "'"},
    {0x201B, "'"},    {0x201C, "\""},   {0x201D, "\""},   {0x201E, "\""},   {0x201F, "\""},
    {0x2022, "\xF9"}, {0x2024, "."},    {0x2026, "..."},  {0x2030, "o/oo"}, {0x2032, "'"},
    {0x2033, "\""},   {0x203C, "!!"},   {0x2044, "/"},    {0x20AC, "EUR"},  {0x2116, "No."},
    {0x2122, "(TM)"}, {0x2126, "\xEA"}, {0x2153, "1/3"},  {0x2154, "2/3"},  {0x215B, "1/8"},
    {0x215C, "3/8"},  {0x215D, "5/8"},  {0x215E, "7/8"},  {0x2192, "\xAF"}, {0x21D2, "\xAF"},
    {0x2211, "\xE4"}, {0x2212, "-"},    {0x2215, "/"},    {0x2260, "!="},   {0x2501, "\xC4"},
    {0x2503, "\xB3"}, {0x2504, "\xC4"}, {0x2505, "\xC4"}, {0x2506, "\xB3"}, {0x2507, "\xB3"},
    {0x2508, "\xC4"}, {0x2509, "\xC4"}, {0x250A, "\xB3"}, {0x250B, "\xB3"}, {0x250F, "\xDA"},
    {0x2513, "\xBF"}, {0x2517, "\xC0"}, {0x251B, "\xD9"}, {0x2523, "\xC3"}, {0x252B, "\xB4"},
    {0x2533, "\xC2"}, {0x253B, "\xC1"}, {0x254B, "\xC5"}, {0x254C, "\xC4"}, {0x254D, "\xC4"},
    {0x254E, "\xB3"}, {0x254F, "\xB3"}, {0x256D, "\xDA"}, {0x256E, "\xBF"}, {0x256F, "\xD9"},
    {0x2570, "\xC0"}, {0x2574, "\xC4"}, {0x2575, "\xB3"}, {0x2576, "\xC4"}, {0x2577, "\xB3"},
    {0x2578, "\xC4"}, {0x2579, "\xB3"}, {0x257A, "\xC4"}, {0x257B, "\xB3"}, {0x2581, "\xDC"},
    {0x2582, "\xDC"}, {0x2583, "\xDC"}, {0x2585, "\xDC"}, {0x2586, "\xDC"}, {0x2587, "\xDC"},
    {0x2589, "\xDD"}, {0x258A, "\xDD"}, {0x258B, "\xDD"}, {0x2594, "\xDF"}, {0x2595, "\xDE"},
    {0x25AA, "\xFE"},
};

// A row added out of order stops the build. Equal codes would pass this check, and the lookup
// would then take the first of them.
static_assert(std::is_sorted(std::begin(kFallbacks), std::end(kFallbacks),
                             [](const Fallback& a, const Fallback& b) { return a.u < b.u; }),
              "the fallbacks are looked up by binary search");

// U+0100 to U+017F without their accents; '?' marks the two-letter ones.
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlLlLlNnNnNnnNn"
    "OoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Needs u from U+0100 to U+017F, as the table holds one letter for each code in that range: U+0160
// is at index 0x60 = 96, which gives "S". The four ligatures need two letters, so they are
// answered before the table is read. The view points into constant text and stays valid after the
// return.
std::string_view LatinExtendedA(char32_t u) {
  switch (u) {
    case 0x0132: return "IJ";
    case 0x0133: return "ij";
    case 0x0152: return "OE";
    case 0x0153: return "oe";
    default: return kLatinExtendedA.substr(u - 0x0100, 1);
  }
}

// True for 0x80 to 0xBF, the bytes whose top two bits are 10.
constexpr bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Appends the ASCII of text, overstrike-aware: cells remembers the width
// written for every character cell of the current line.
class TAsciiWriter {
 public:
  // Takes one code page 437 byte. A cell is one input character, however many columns its ASCII
  // form fills. For ½, a backspace and an underscore, the output is "1/2", three backspaces and
  // "___", so the strike covers the whole fallback.
  void Put(unsigned char c) {
    if (c == '\b') {
      // At the start of a line there is no cell to go back over, so the backspace is copied and
      // cell_ stays at 0 instead of wrapping round.
      if (cell_ == 0) {
        out_ += '\b';
        return;
      }
      // Stepping back first makes cell_ the index of the cell just passed, whose width is the
      // number of backspaces needed. The width stays in widths_, which is how the next character
      // is known to be an overstrike.
      --cell_;
      out_.append(widths_[cell_], '\b');
      return;
    }
    // Cells belong to one line, so widths from before a line end, carriage return or form feed
    // must not shape what follows.
    if (c == '\n' || c == '\r' || c == '\f') {
      widths_.clear();
      cell_ = 0;
      out_ += static_cast<char>(c);
      return;
    }
    // The view in text may point at this local, so it must be used up before Put returns.
    const char plain = static_cast<char>(c);
    const std::string_view text = c < 128 && c != 20 && c != 21 ? std::string_view(&plain, 1) : AsciiOf(c);
    // The cell already has a width only after a backspace. It keeps that first width however often
    // it is struck, so later backspaces still match the columns on paper.
    if (cell_ < widths_.size()) {
      Overstrike(text, widths_[cell_]);
    } else {
      // The longest fallback is "sqrt" with 4 characters, so a width fits in a byte.
      widths_.push_back(static_cast<std::uint8_t>(text.size()));
      out_ += text;
    }
    ++cell_;
  }
  // Moves the text out, so it is called once, after the last Put.
  std::string Take() { return std::move(out_); }

 private:
  // The ASCII of a byte from 128 up, or of the paragraph and section signs.
  static std::string_view AsciiOf(unsigned char c) {
    // Put passes only 20, 21 and bytes from 128 up. Any other byte would index in front of the
    // table.
    if (c == 20) return "(P)";
    if (c == 21) return "(S)";
    return c == 0xFF ? std::string_view(" ") : std::string_view(kAsciiHigh[c - 128]);
  }
  // A character struck over one of width columns fills the same columns.
  void Overstrike(std::string_view text, std::size_t width) {
    if (text.size() == width) {
      out_ += text;
    } else if (text.size() == 1) {
      // A single character is repeated to cover every column: "_" over "sqrt" becomes "____".
      out_.append(width, text[0]);
    } else {
      // A longer text is cut or padded with blanks to the width: "1/2" over one column leaves "1",
      // and "ss" over three columns becomes "ss ".
      std::string fitted(text.substr(0, width));
      fitted.resize(width, ' ');
      out_ += fitted;
    }
  }

  std::string out_;
  // One entry for each cell written on the current line, in columns.
  std::vector<std::uint8_t> widths_;
  // The cell the next character goes to, from 0 to widths_.size(); at the size itself a new cell
  // is added.
  std::size_t cell_ = 0;
};

}  // namespace

// Dashes and underscores are dropped wherever they stand and only A to Z are lowered, independent
// of the locale, so "UTF_8" and "utf-8" both become "utf8".
std::optional<TCharset> CharsetNamed(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (key == "cp437" || key == "ibm437" || key == "437") return TCharset::Cp437;
  if (key == "utf8") return TCharset::Utf8;
  if (key == "ascii" || key == "usascii") return TCharset::Ascii;
  return std::nullopt;
}

// The caller passes a valid character, as the range is not checked here. U+20AC takes the
// three-byte branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (u >> 18)));
    out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

// Sets u only when it returns a length above 0, so callers must look at the result first.
int DecodeUtf8(std::string_view bytes, char32_t& u) {
  if (bytes.empty()) return 0;
  const unsigned char c0 = static_cast<unsigned char>(bytes[0]);
  if (c0 < 0x80) {
    u = c0;
    return 1;
  }
  int length = 0;
  char32_t value = 0;
  char32_t least = 0;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and 0xF5 upwards would pass U+10FFFF,
  // so these lead bytes are refused at once along with stray continuation bytes.
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    length = 2, value = c0 & 0x1F, least = 0x80;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    length = 3, value = c0 & 0x0F, least = 0x800;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    length = 4, value = c0 & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    // Reached only while the bytes so far are good, so 0 means that more input could still
    // complete the character. A wrong byte gives -1 even in a short input.
    if (static_cast<std::size_t>(i) >= bytes.size()) return 0;  // cut short
    const unsigned char c = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    if (!IsContinuation(c)) return -1;
    value = (value << 6) | (c & 0x3F);
    // Overlong three- and four-byte forms, surrogates and values above
    // U+10FFFF show at the second byte already.
    if (i == 1) {
      // The smallest second bytes follow from the smallest values: E0 A0 starts at U+0800 and F0
      // 90 at U+10000. ED A0 would start the surrogates at U+D800, and F4 90 would be U+110000.
      if (length == 3 && c0 == 0xE0 && c < 0xA0) return -1;
      if (length == 3 && c0 == 0xED && c >= 0xA0) return -1;
      if (length == 4 && c0 == 0xF0 && c < 0x90) return -1;
      if (length == 4 && c0 == 0xF4 && c >= 0x90) return -1;
    }
  }
  if (value < least) return -1;
  u = value;
  return length;
}

bool IsUtf8Text(std::string_view text) {
  bool multiByte = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t u = 0;
    const int n = DecodeUtf8(text.substr(i), u);
    // A sequence cut short at the end counts as invalid too, since no more text will come.
    if (n <= 0) return false;
    multiByte = true;
    i += static_cast<std::size_t>(n);
  }
  return multiByte;
}

// The ranges are answered first and the table is searched last. The result is code page 437 text
// that points at constants, so it may be kept.
std::string_view Cp437FallbackOf(char32_t u) {
  if (u >= 0x0100 && u <= 0x017F) return LatinExtendedA(u);
  // Tested before the next range, which contains U+2007 and would turn it into an ordinary blank.
  if (u == 0x2007 || u == 0x202F) return "\xFF";  // figure and narrow no-break spaces
  if ((u >= 0x2000 && u <= 0x200A) || u == 0x205F || u == 0x3000) return " ";
  if ((u >= 0x200B && u <= 0x200F) || u == 0x2060 || u == 0xFEFF) return "";
  const auto* end = std::end(kFallbacks);
  // Finds the first row whose code is not below u, which may be a later character or the end,
  // hence the test for equality afterwards.
  const auto* it = std::lower_bound(std::begin(kFallbacks), end, u,
                                    [](const Fallback& f, char32_t key) { return f.u < key; });
  if (it != end && it->u == u) return it->text;
  return "?";
}

bool AppendCp437(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
    return true;
  }
  // These two have bytes among the control positions, which the test for c >= 0x80 below would
  // refuse.
  if (u == 0x00A7 || u == 0x00B6) {
    out.push_back(u == 0x00A7 ? '\x15' : '\x14');
    return true;
  }
  const int c = UnicodeToCp437(u);
  // Refuses -1 and also any control position whose glyph matches. An arrow therefore takes its
  // fallback (U+2192 gives the byte 0xAF) instead of putting a control byte into the text.
  if (c >= 0x80) {
    out.push_back(static_cast<char>(c));
    return true;
  }
  out += Cp437FallbackOf(u);
  return false;
}

std::string OutsideToCp437(std::string_view text) {
  // This check also guards the loop below: in valid text DecodeUtf8 returns 1 to 4, so i moves on
  // each time and u is set.
  if (!IsUtf8Text(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t u = 0;
    const int n = DecodeUtf8(text.substr(i), u);
    AppendCp437(out, u);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // A guess with a quarter to spare; text full of box lines, at three bytes each, makes the string
  // grow further.
  out.reserve(text.size() + text.size() / 4);
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Control bytes must bypass Cp437ToUnicode, which would turn a line end into its screen glyph.
    // Only 20 and 21 are meant as signs.
    if (c < 0x80 && c != 20 && c != 21) {
      out.push_back(ch);
    } else if (c == 0xFF) {
      out.push_back(' ');
    } else {
      AppendUtf8(out, Cp437ToUnicode(c));
    }
  }
  return out;
}

// The writer starts with no cells on each call, so a backspace and the character it strikes over
// must be in the same text.
std::string Cp437ToAscii(std::string_view text) {
  TAsciiWriter writer;
  for (char c : text) writer.Put(static_cast<unsigned char>(c));
  return writer.Take();
}

std::string Cp437ToCharset(std::string_view text, TCharset charset) {
  switch (charset) {
    case TCharset::Utf8: return Cp437ToUtf8(text);
    case TCharset::Ascii: return Cp437ToAscii(text);
    // Leaves the switch for the unchanged copy below, which also serves as the return for a value
    // outside the enum.
    case TCharset::Cp437: break;
  }
  return std::string(text);
}

}  // namespace mero
