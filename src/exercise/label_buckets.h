// The hash buckets of a label index: every candidate's name in the bucket of
// its base (the name up to its first '.' or '-', the whole name when it has
// none), so that a name and a question's tags are found in one bucket. Filled
// in one pass (TBucketFill); a bucket is sorted the first time a lookup needs
// it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace mero {

// Index entries in the compiled file's own form (length byte, name, offset),
// named by where they start in data.
struct TEntryView {
  const char* data = nullptr;   // the first entry
  const char* limit = nullptr;  // bytes from data on may be read up to here
  std::string_view NameAt(std::uint32_t at) const {
    return {data + at + 1, static_cast<unsigned char>(data[at])};
  }
};

// The part of a name before its first '.' or '-'.
std::string_view BaseOf(std::string_view name);

class TLabelBuckets {
 public:
  ~TLabelBuckets();
  // Where the first candidate named name starts, or -1.
  long Find(const TEntryView& entries, std::string_view name);
  // Appends where the candidates start whose name is base, then mark, then
  // anything (base has no '.' or '-'), in file order.
  void FindTagged(const TEntryView& entries, std::string_view base, char mark, std::vector<std::uint32_t>& out);
  // Sorts every bucket not sorted yet, on a few threads.
  void SortAll(const TEntryView& entries);

 private:
  friend class TBucketFill;
  struct Part;
  struct Sorted;
  // Buckets for candidates names, filled in parts (one for each filling
  // thread): each part given room (ReservePart, by the thread that fills it),
  // the names put in (Fill), and Made once all are in.
  TLabelBuckets(std::size_t candidates, std::size_t parts);
  std::size_t Parts() const;
  void ReservePart(std::size_t part);
  // Puts count entries one after another, the first starting at at, into
  // part.
  void Fill(std::size_t part, const TEntryView& entries, std::uint32_t at, std::size_t count);
  void Made();
  const Sorted& SortedBucket(const TEntryView& entries, std::uint32_t bucket);

  std::size_t candidates_ = 0;
  unsigned bits_ = 0;
  std::vector<Part> parts_;
  std::vector<std::uint32_t> sizes_;  // by bucket, in all parts
  std::vector<Sorted> sorted_;
};

}  // namespace mero
