// Input decoding: what the bytes of one or more reads become (keys by name, mouse reports), Esc
// alone or as Alt, sequences split across reads, and bytes that make no key.
#include "tui/input_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace tui {
namespace {

// A terminal description of two keys outside the xterm forms (those of the Linux console).
KeyLookup FakeTable(std::string_view seq) {
  const struct { std::string_view seq; KeyCode key; } keys[] = {{"\x1b[[A", kbF1}, {"\x1b[[B", kbF2}};
  for (const auto& k : keys) {
    if (k.seq == seq) return {KeyLookup::Key, {k.key, 0}};
    if (k.seq.starts_with(seq)) return {KeyLookup::Prefix, {}};
  }
  return {KeyLookup::None, {}};
}

std::string Show(const DecodedInput& in) {
  char buf[64];
  if (in.kind == DecodedInput::Key) {
    std::snprintf(buf, sizeof buf, "K%04X", in.key.code);
    return buf;
  }
  static const char* const kActions[] = {"press", "release", "motion", "wheel-up", "wheel-down"};
  std::snprintf(buf, sizeof buf, "M %s %d %d,%d%s", kActions[in.mouse.action], in.mouse.button, in.mouse.where.x,
                in.mouse.where.y, in.mouse.shift ? " mod" : "");
  return buf;
}

// Feeds each read in turn, taking everything whole after it; the last read is followed by a
// pause (flush), as when nothing more comes.
std::vector<std::string> Decode(const std::vector<std::string>& reads) {
  InputDecoder d(FakeTable);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    d.Feed(reads[i]);
    const bool last = i + 1 == reads.size();
    while (auto in = d.Next(false)) out.push_back(Show(*in));
    if (last)
      while (auto in = d.Next(true)) out.push_back(Show(*in));
  }
  return out;
}

class InputDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};

TEST_F(InputDecoderTest, ReadsBecomeKeysAndMouseReports) {
  const struct {
    std::vector<std::string> reads;
    std::vector<std::string> events;
  } cases[] = {
      {{"a"}, {"K1E61"}},
      {{"\xc3\xa9"}, {"K0082"}},                         // é in UTF-8 is CP437 0x82
      {{"\xc3", "\xa9"}, {"K0082"}},                     // split between reads
      {{"\x1b"}, {"K011B"}},                             // Esc alone once nothing follows
      {{"\x1b\x1b"}, {"K011B", "K011B"}},
      {{"\x1b\r\x1b\t"}, {"K011B", "K1C0D", "K011B", "K0F09"}},  // Esc, then Enter or Tab
      {{"\x1b\x7f"}, {"K0E00"}},                        // Alt-Backspace
      {{"\x1bx"}, {"K2D00"}},                            // Alt-X
      {{"\x1b", "x"}, {"K2D00"}},                        // Alt-X with the x in the next read
      {{"\x1b[A\x1b[B\x1bOP"}, {"K4800", "K5000", "K3B00"}},
      {{"\x1b[1;5D"}, {"K7300"}},                        // Ctrl-Left
      {{"\x1b[", "1;5", "D"}, {"K7300"}},                // one sequence over three reads
      {{"\x1b[[A\x1b[[B"}, {"K3B00", "K3C00"}},           // keys of the terminal description
      {{"\x1bO"}, {"K1800"}},                            // Alt-O, once nothing follows
      {{"\x1b[99z" "a"}, {"K1E61"}},                     // an unknown sequence is dropped whole
      {{"\x1b[<0;1"}, {}},                               // a broken report makes nothing
      {{"\x1b[<0;1", "x"}, {}},
      // Mouse: SGR, X10 and urxvt forms, several in one read, keys behind them.
      {{"\x1b[<0;10;5M\x1b[<0;10;5m"}, {"M press 1 9,4", "M release 1 9,4"}},
      {{"\x1b[<2;3;4M\x1b[<2;3;4m"}, {"M press 2 2,3", "M release 2 2,3"}},
      {{"\x1b[<32;12;6M"}, {"M motion 1 11,5"}},
      {{"\x1b[<64;3;3M\x1b[<65;3;3M"}, {"M wheel-up 0 2,2", "M wheel-down 0 2,2"}},
      {{"\x1b[<66;3;3M"}, {}},                           // sideways wheel
      {{"\x1b[<16;3;3M"}, {"M press 1 2,2 mod"}},        // Ctrl-click
      {{"\x1b[M !!\x1b[M#!!"}, {"M press 1 0,0", "M release 0 0,0"}},
      {{"\x1b[M`++"}, {"M wheel-up 0 10,10"}},
      {{"\x1b[M \xa5+"}, {"M press 1 132,10"}},          // X10 beyond column 127
      {{"\x1b[M ", "!!"}, {"M press 1 0,0"}},
      {{"\x1b[32;10;5M"}, {"M press 1 9,4"}},
      {{"\x1b[<0;1;1M\x1b[<0;1;1m" "q"}, {"M press 1 0,0", "M release 1 0,0", "K1071"}},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const std::string& r : c.reads) {
      for (unsigned char ch : r) name += ch >= 0x20 && ch < 0x7F ? std::string(1, static_cast<char>(ch)) : "<" + std::to_string(ch) + ">";
      name += " | ";
    }
    EXPECT_EQ(Decode(c.reads), c.events) << name;
  }
}

TEST_F(InputDecoderTest, SaysWhatTheHeldBytesWaitFor) {
  const struct {
    std::string bytes;
    InputDecoder::Waiting waiting;
  } cases[] = {
      {"", InputDecoder::Waiting::Nothing},
      {"\x1b", InputDecoder::Waiting::AfterEscape},
      {"\x1b[", InputDecoder::Waiting::RestOfSequence},
      {"\x1b[1;5", InputDecoder::Waiting::RestOfSequence},
      {"\x1b[[", InputDecoder::Waiting::RestOfSequence},
      {"\x1b[<0;3;3", InputDecoder::Waiting::RestOfSequence},
      {"\x1b[M ", InputDecoder::Waiting::RestOfSequence},
      {"\xc3", InputDecoder::Waiting::RestOfSequence},
  };
  for (const auto& c : cases) {
    InputDecoder d(FakeTable);
    d.Feed(c.bytes);
    EXPECT_FALSE(d.Next(false)) << c.bytes.size();
    EXPECT_EQ(d.Holding(), c.waiting) << c.bytes.size();
  }
}

}  // namespace
}  // namespace tui
