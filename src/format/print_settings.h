// TPrintSettings: how printing breaks pages, renders styles and where the
// output goes; held for the whole run, never written to disk.
#pragma once

#include <cstdint>
#include <string>

#include "platform/charset.h"

namespace mero {

inline constexpr int kPrintWidth = 80;         // columns of the print layout
inline constexpr int kPrintLinesPerPage = 52;  // rows per printed page
inline constexpr size_t kPrintFileNameMax = 34;

struct TPrintSettings {
  uint16_t pageBreaks = 2;   // 0 "Ignore", 1 separator line, 2 "Separate Pages" (the L mode)
  uint16_t format = 1;       // 0 "~D~OS Text", 1 "~S~tyles (Bold/Underline)"
  uint16_t destination = 0;  // 0 "~P~rinter", 1 "~F~ile"
  std::string fileName;      // output file, at most 34 characters; empty: the printer
  // What the printed bytes are in (not a field of the dialog): the program
  // sets it from the environment (PrintCharsetForEnvironment); raw code page
  // 437 until then.
  TCharset charset = TCharset::Cp437;
};

// The run's settings, changed only by the Print Setup dialog.
TPrintSettings& PrintSettings();
// Back to the defaults (start-up).
void InitPrintSettings();
// The charset a print job is written in: MERO_PRINT_ENCODING when it names
// one ("cp437" for a printer that takes code page 437 itself, "utf-8",
// "ascii"), else the locale's (LocaleCharset); another value is said on
// standard error.
TCharset PrintCharsetForEnvironment();

// Stores a file name as the dialog's input line would: cut to 34 characters.
void SetPrintFileName(TPrintSettings& settings, const std::string& name);

// True when the settings ask for bold and underline by overstriking.
inline bool PrintsOverstrikes(const TPrintSettings& s) { return s.destination == 0 && s.format == 1; }

}  // namespace mero
