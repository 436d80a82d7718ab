// Searches of exercise text bytes, many bytes at a time: the end of a line
// (the first carriage return, line feed or character 26) and the next label
// line (a colon at the start of a line).
#pragma once

namespace mero {

// The first byte of [from, end) that is 13, 10 or 26, or end when none is.
const char* FindLineBreak(const char* from, const char* end);

// The same; tab becomes whether a tab (9) comes before that byte.
const char* FindLineBreak(const char* from, const char* end, bool& tab);

// The first byte of [from, end) that is a colon starting a line (the byte
// before it is 13 or 10; for the first byte, afterBreak says so) or that is
// 26; end when there is none. afterBreak becomes whether the last byte looked
// at was 13 or 10, for a search that goes on in the next block.
const char* FindLabelStart(const char* from, const char* end, bool& afterBreak);

}  // namespace mero
