// The nesting of sub-questions over the visits made inside sub-lessons: the
// strongly connected groups of visits (a group with a sub-question inside
// nests without end), then the deepest nesting along the groups in order.
#include "check/sub_nesting.h"

#include <algorithm>

namespace mero {

std::uint32_t TSubNesting::Node(std::uint64_t key, const std::string& label) {
  const auto [it, added] = ids_.emplace(key, static_cast<std::uint32_t>(labels_.size()));
  if (added) {
    labels_.push_back(label);
    edges_.emplace_back();
    base_.push_back(-1);
  }
  return it->second;
}

void TSubNesting::From(std::uint64_t key, bool sub, const std::string& label) {
  fromTop_ = !sub;
  from_ = sub ? Node(key, label) : kNone;
}

void TSubNesting::To(std::uint64_t key, bool sub, bool nests, const std::string& label) {
  if (!sub) return;
  const std::uint32_t to = Node(key, label);
  if (fromTop_) {
    base_[to] = std::max(base_[to], nests ? 1 : 0);
  } else if (from_ != kNone) {
    edges_[from_].push_back(TEdge{to, nests});
  }
}

std::vector<TSubNesting::TProblem> TSubNesting::Problems(int limit) const {
  const std::size_t n = labels_.size();
  // Tarjan's groups, without recursion; they come out sinks first.
  std::vector<std::uint32_t> group(n, kNone), index(n, kNone), low(n, 0);
  std::vector<std::uint32_t> stack;
  std::vector<bool> onStack(n, false);
  std::vector<std::vector<std::uint32_t>> groups;
  std::uint32_t counter = 0;
  struct TFrame {
    std::uint32_t node;
    std::size_t next;
  };
  std::vector<TFrame> frames;
  for (std::uint32_t root = 0; root < n; ++root) {
    if (index[root] != kNone) continue;
    frames.push_back(TFrame{root, 0});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    onStack[root] = true;
    while (!frames.empty()) {
      TFrame& f = frames.back();
      const std::uint32_t u = f.node;
      if (f.next < edges_[u].size()) {
        const std::uint32_t v = edges_[u][f.next++].to;
        if (index[v] == kNone) {
          index[v] = low[v] = counter++;
          stack.push_back(v);
          onStack[v] = true;
          frames.push_back(TFrame{v, 0});
        } else if (onStack[v]) {
          low[u] = std::min(low[u], index[v]);
        }
        continue;
      }
      if (low[u] == index[u]) {
        groups.emplace_back();
        std::uint32_t w = kNone;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          group[w] = static_cast<std::uint32_t>(groups.size() - 1);
          groups.back().push_back(w);
        } while (w != u);
      }
      frames.pop_back();
      if (!frames.empty()) low[frames.back().node] = std::min(low[frames.back().node], low[u]);
    }
  }

  std::vector<TProblem> problems;
  // Depth reached by each group (-1 unreached); a group that nests without
  // end is told once and passes nothing on, so what follows it is not told again.
  std::vector<int> depth(groups.size(), -1);
  for (std::uint32_t u = 0; u < n; ++u) depth[group[u]] = std::max(depth[group[u]], base_[u]);
  bool deepTold = false;
  for (std::size_t g = groups.size(); g-- > 0;) {
    bool endless = false;
    for (const std::uint32_t u : groups[g]) {
      for (const TEdge& e : edges_[u]) {
        if (group[e.to] != g || !e.nests || endless) continue;
        endless = true;
        problems.push_back(TProblem{labels_[u], labels_[e.to], true, 0});
      }
    }
    if (endless || depth[g] < 0) continue;
    for (const std::uint32_t u : groups[g]) {
      for (const TEdge& e : edges_[u]) {
        const std::uint32_t h = group[e.to];
        if (h == g) continue;
        const int reached = std::min(depth[g] + (e.nests ? 1 : 0), limit + 1);
        if (reached > limit && !deepTold) {
          deepTold = true;
          problems.push_back(TProblem{labels_[u], labels_[e.to], false, reached});
        }
        depth[h] = std::max(depth[h], reached);
      }
    }
  }
  return problems;
}

}  // namespace mero
