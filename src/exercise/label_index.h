// The in-memory label index of one compiled exercise: its entries in the
// compiled file's own form (length byte, name, offset), read in place from a
// view of the file or held in a block of their own, with where every 16th one
// starts; the names in buckets by the hashes of their bases for the lookup of
// a name and of a question's tags, and what other prefix queries need.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/label_buckets.h"
#include "platform/mapped_file.h"

namespace mero {

// One entry as the index gives it out. The name views the index's own store:
// it stays valid until the index is cleared or given more entries.
struct TLabelEntry {
  std::string_view name;    // capitals, without the colon; empty in the end entry
  std::int32_t offset = 0;  // absolute offset of the label's first stored line
};

// Bytes of index entries as they lie in a compiled file, with room to grow.
class TEntryBytes {
 public:
  TEntryBytes() = default;
  TEntryBytes(TEntryBytes&& other) noexcept;
  TEntryBytes& operator=(TEntryBytes&& other) noexcept;
  char* Data() { return bytes_.get(); }
  const char* Data() const { return bytes_.get(); }
  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return capacity_; }
  // Makes the capacity at least n (keeping the bytes) and the size n.
  void Resize(std::size_t n);
  // Room for n bytes in all without moving them again.
  void Reserve(std::size_t n);
  void Append(std::string_view bytes);

 private:
  struct Free {
    void operator()(char* p) const;
  };
  std::unique_ptr<char, Free> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

class TLabelIndex {
 public:
  // Where every this many entries start is kept: the marks.
  static constexpr std::size_t kMarkEvery = 16;

  TLabelIndex();
  TLabelIndex(TLabelIndex&&) noexcept;
  TLabelIndex& operator=(TLabelIndex&&) noexcept;
  ~TLabelIndex();

  void Add(std::string_view name, std::int32_t offset);
  // Take over count entries (count > 0) read from a compiled file and checked
  // by the caller, in the file's own form, from byte at on: of bytes, or of
  // view (which stays mapped while the index has them; size bytes of entries).
  // marks[k] is where entry k * kMarkEvery starts, counted from the first one.
  void Adopt(TEntryBytes bytes, std::size_t at, std::size_t count, std::vector<std::uint32_t> marks);
  // buckets, when given, were made for these entries (TBucketFill).
  void Adopt(TMappedFile view, std::size_t at, std::size_t size, std::size_t count,
             std::vector<std::uint32_t> marks, std::unique_ptr<TLabelBuckets> buckets = nullptr);
  void Clear();
  // Whether the view the entries are read from lost a page since they were
  // checked: they read as zeros from then on.
  bool Damaged() const { return view_.Damaged(); }

  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }
  TLabelEntry operator[](std::size_t i) const;

  // Index of the first entry named name among the candidates (every entry but
  // the last), or -1. name is already in capitals without the colon.
  long Find(std::string_view name) const;
  // The text of that entry: from its offset to the next entry's; false when
  // there is none.
  bool FindText(std::string_view name, std::int32_t& offset, std::int32_t& end) const;

  // Where the first entry named name starts among the index's bytes (its
  // place), or -1; a place names an entry until the index changes.
  long Locate(std::string_view name) const { return FindAt(name); }
  // What lies at a place: the entry's number, its name, and its text (from
  // its offset to the next entry's). Each reads the index.
  std::size_t EntryOf(std::uint32_t place) const { return EntryAt(place); }
  std::string_view NameOf(std::uint32_t place) const { return NameAt(place); }
  void TextOf(std::uint32_t place, std::int32_t& offset, std::int32_t& end) const {
    offset = OffsetAt(place);
    end = OffsetAt(NextAt(place));
  }

  // Appends to out, in file order, the indexes of the candidates with a
  // non-empty name that begins with prefix, and to places (when given) their
  // places. A prefix that ends in '.' or '-'
  // (a question's tags) is answered from the buckets when the rest of it has
  // no '.' or '-'; otherwise from groups of such names once a few of them
  // were asked for, and until then, as any other prefix, by looking at every
  // name (a question's '.' and '-' tags are found by one look).
  void FindPrefix(std::string_view prefix, std::vector<std::size_t>& out,
                  std::vector<std::uint32_t>* places = nullptr) const;

  // Makes now what lookups make the first time they need it (the buckets,
  // sorted, and the prefix groups), so that copies of the process made
  // after it share them.
  void PrepareLookups() const;

 private:
  // A prefix group: the candidates whose names begin with the same prefix
  // ending in '.' or '-', as a list through members_ in file order.
  struct Group {
    std::uint32_t at = 0;      // where an entry whose name begins with the prefix starts
    std::uint32_t length = 0;  // the prefix's length
    std::uint32_t head = 0;    // first and last member (index into members_)
    std::uint32_t tail = 0;
  };
  struct Member {
    std::uint32_t entry = 0;
    std::uint32_t at = 0;    // its place
    std::uint32_t next = 0;  // next member + 1, 0 at the end
  };
  // The last look at every name: the base (a prefix without its '.' or '-')
  // and the candidates that begin with the base and then '.' or '-'.
  struct Look {
    std::string base;
    std::vector<std::size_t> found;
    std::vector<std::uint32_t> places;  // by found
    std::vector<char> marks;  // the '.' or '-' after the base, by found
    bool valid = false;
  };

  // Entries are named by where they start in data_.
  std::string_view NameAt(std::uint32_t at) const {
    return {data_ + at + 1, static_cast<unsigned char>(data_[at])};
  }
  std::int32_t OffsetAt(std::uint32_t at) const;
  // The start of the entry after the one at at; never past the last entry.
  std::uint32_t NextAt(std::uint32_t at) const {
    const std::size_t next = std::size_t{at} + 5 + static_cast<unsigned char>(data_[at]);
    return next < lastAt_ ? static_cast<std::uint32_t>(next) : lastAt_;
  }
  std::uint32_t AtOf(std::size_t i) const;
  std::size_t EntryAt(std::uint32_t at) const;
  std::size_t Candidates() const { return count_ == 0 ? 0 : count_ - 1; }
  long FindAt(std::string_view name) const;
  void BucketCandidates() const;
  void GroupCandidates() const;
  void Forget();
  void Took(std::size_t count, std::vector<std::uint32_t> marks);

  TEntryBytes bytes_;
  std::size_t base_ = 0;  // where the first entry lies in bytes_
  TMappedFile view_;
  const char* data_ = nullptr;   // the first entry
  const char* limit_ = nullptr;  // bytes from data_ on may be read up to here
  std::size_t count_ = 0;
  std::uint32_t lastAt_ = 0;  // where the last entry starts
  std::vector<std::uint32_t> marks_;
  mutable std::size_t cursorEntry_ = 0;  // the entry operator[] gave last
  mutable std::uint32_t cursorAt_ = 0;
  TEntryView View() const { return {data_, limit_}; }
  // The candidates with a name in buckets by the hashes of their bases, made
  // for bucketed_ candidates (while the index was read, or before the first
  // lookup).
  mutable std::unique_ptr<TLabelBuckets> buckets_;
  mutable std::size_t bucketed_ = 0;
  mutable Look look_;
  mutable int looks_ = 0;  // tag prefixes answered by looking at every name
  // The prefix groups, built once looks have cost about as much, and then
  // kept up to date as candidates come.
  mutable std::vector<std::uint64_t> groupTable_;  // hash | group + 1
  mutable std::vector<Group> groups_;
  mutable std::vector<Member> members_;
  mutable std::size_t grouped_ = 0;  // candidates in the groups
  mutable std::uint32_t groupedAt_ = 0;  // where the next one starts
};

}  // namespace mero
