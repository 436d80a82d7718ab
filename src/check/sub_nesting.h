// How deeply a lesson's sub-questions can nest: the ways on between the
// visits made inside sub-lessons, with the response sub-questions among them
// (each nests one level deeper; option keys and next labels do not). A
// sub-question that leads back into itself nests without end; a chain of
// them deeper than a run allows stops it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mero {

class TSubNesting {
 public:
  // The visit being made (key, whether inside a sub-lesson, its label);
  // every To until the next From is a way on from it, and those before the
  // first From start the walk.
  void From(std::uint64_t key, bool sub, const std::string& label);
  // A way on from the visit being made to the visit key; nests is set for a
  // response's sub-question.
  void To(std::uint64_t key, bool sub, bool nests, const std::string& label);

  struct TProblem {
    std::string question;  // the label whose sub-question nests too deeply
    std::string sub;       // that sub-question
    bool endless = false;  // it leads back into itself
    int depth = 0;         // else the nesting reached
  };
  // The places where nesting passes limit levels, at most one for each cycle
  // and one for the deepest chain.
  std::vector<TProblem> Problems(int limit) const;

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  struct TEdge {
    std::uint32_t to;
    bool nests;
  };
  std::uint32_t Node(std::uint64_t key, const std::string& label);

  std::unordered_map<std::uint64_t, std::uint32_t> ids_;
  std::vector<std::string> labels_;
  std::vector<std::vector<TEdge>> edges_;
  std::vector<int> base_;  // by node: the nesting it starts at, -1 when not reached from outside
  std::uint32_t from_ = kNone;
  bool fromTop_ = true;
};

}  // namespace mero
