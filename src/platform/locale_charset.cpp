// The locale's charset, read from the environment without changing the
// program's own locale.
#include "platform/locale_charset.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

namespace mero {

namespace {

// Drops '-' and '_' and lowers only A to Z, so "UTF-8", "utf8" and "UTF_8" all become "utf8" for
// the comparisons below.
std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '-' || c == '_') continue;
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}

}  // namespace

TCharset CharsetOfLocaleName(std::string_view name) {
  if (name.empty() || name == "C" || name == "POSIX") return TCharset::Ascii;
  const std::string folded = Folded(name);
  if (folded.find("utf8") != std::string::npos) return TCharset::Utf8;
  const std::string owned(name);
  locale_t locale = newlocale(LC_CTYPE_MASK, owned.c_str(), static_cast<locale_t>(0));
  // A locale the system does not have cannot tell its code set, so it falls back to ASCII.
  if (locale == static_cast<locale_t>(0)) return TCharset::Ascii;
  // Folded copies the text before freelocale, after which the returned pointer may no longer be
  // read.
  const std::string codeset = Folded(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return codeset == "utf8" ? TCharset::Utf8 : TCharset::Ascii;
}

TCharset LocaleCharset() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty value counts as unset: LC_ALL="" and no LC_CTYPE with LANG=C.UTF-8 gives Utf8.
    if (value != nullptr && *value != '\0') return CharsetOfLocaleName(value);
  }
  return TCharset::Ascii;
}

}  // namespace mero
