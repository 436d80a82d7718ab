// The in-memory label index of one compiled exercise: its entries kept in the
// compiled file's own form (length byte, name, offset) with where each one
// starts, the names sorted into small buckets by their hashes for the lookup
// of a name, and what the prefix queries of a question's tags need.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  void Add(std::string_view name, std::int32_t offset);
  // Takes over entries read from a compiled file: the bytes and, for each
  // entry in order, where it starts in them and the HashOfName of its name
  // (made while the entry was at hand). The caller has checked them.
  void Adopt(TEntryBytes bytes, std::vector<std::uint32_t> starts, std::vector<std::uint32_t> hashes);
  // The hash the index sorts names by; the bytes after name up to end (when
  // given) may be read.
  static std::uint32_t HashOfName(std::string_view name, const char* end = nullptr);
  void Clear();

  bool Empty() const { return starts_.empty(); }
  std::size_t Size() const { return starts_.size(); }
  TLabelEntry operator[](std::size_t i) const { return {NameOf(i), OffsetOf(i)}; }

  // Index of the first entry named name among the candidates (every entry but
  // the last), or -1. name is already in capitals without the colon.
  long Find(std::string_view name) const;

  // Appends to out, in file order, the indexes of the candidates with a
  // non-empty name that begins with prefix. A prefix that ends in '.' or '-'
  // (a question's tags) is answered from groups of such names once a few of
  // them were asked for; until then, as any other prefix, by looking at every
  // name (a question's '.' and '-' tags are found by one look).
  void FindPrefix(std::string_view prefix, std::vector<std::size_t>& out) const;

 private:
  // A prefix group: the candidates whose names begin with the same prefix
  // ending in '.' or '-', as a list through members_ in file order.
  struct Group {
    std::uint32_t entry = 0;   // an entry whose name begins with the prefix
    std::uint32_t length = 0;  // the prefix's length
    std::uint32_t head = 0;    // first and last member (index into members_)
    std::uint32_t tail = 0;
  };
  struct Member {
    std::uint32_t entry = 0;
    std::uint32_t next = 0;  // next member + 1, 0 at the end
  };
  // The last look at every name: the base (a prefix without its '.' or '-')
  // and the candidates that begin with the base and then '.' or '-'.
  struct Look {
    std::string base;
    std::vector<std::size_t> found;
    bool valid = false;
  };

  std::string_view NameOf(std::size_t i) const {
    const char* e = bytes_.Data() + starts_[i];
    return {e + 1, static_cast<unsigned char>(e[0])};
  }
  std::int32_t OffsetOf(std::size_t i) const;
  std::size_t Candidates() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  void BucketCandidates() const;
  void GroupCandidates() const;
  void Forget();

  TEntryBytes bytes_;
  std::vector<std::uint32_t> starts_;
  // The candidates with a name ordered by the buckets of their hashes (a
  // counting sort on the high bits, so file order within a bucket), each as
  // its hash in the high half and its entry in the low half, and where each
  // bucket starts. Built in one go before the first lookup by two sequential
  // passes into about a thousand buckets; a bucket is sorted by hash the
  // first time a lookup needs it.
  mutable std::unique_ptr<std::uint64_t[]> order_;  // (not cleared when made)
  mutable std::vector<std::uint32_t> bucketStarts_;
  mutable std::vector<bool> bucketSorted_;
  mutable unsigned bucketBits_ = 0;
  mutable std::vector<std::uint32_t> hashes_;  // of every entry, until the buckets are made
  mutable std::size_t bucketed_ = 0;  // candidates the buckets were made for
  mutable Look look_;
  mutable int looks_ = 0;  // tag prefixes answered by looking at every name
  // The prefix groups, built once looks have cost about as much, and then
  // kept up to date as candidates come.
  mutable std::vector<std::uint64_t> groupTable_;  // hash | group + 1, as table_
  mutable std::vector<Group> groups_;
  mutable std::vector<Member> members_;
  mutable std::size_t grouped_ = 0;  // candidates in the groups
};

}  // namespace mero
