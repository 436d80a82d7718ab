// Label names to the text lines that hold them, first label of a name first.
#include "check/label_sources.h"

#include "exercise/text_helpers.h"

namespace mero {

std::string LabelKeyOf(const std::string& name) {
  const std::string upper = UpperCase(name);
  return !upper.empty() && upper[0] == ':' ? upper.substr(1) : upper;
}

void TLabelSources::Add(TSourceEntry entry) {
  const std::size_t f = files_.size();
  if (entry.source) {
    const std::vector<TSourceLabel>& labels = entry.source->labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (!labels[i].name.empty()) first_.emplace(labels[i].name, std::make_pair(f, i));
    }
  }
  files_.push_back(std::move(entry));
}

const TSourceLabel* TLabelSources::Find(const std::string& name, std::size_t* fileIndex) const {
  const auto it = first_.find(LabelKeyOf(name));
  if (it == first_.end()) return nullptr;
  if (fileIndex != nullptr) *fileIndex = it->second.first;
  return &files_[it->second.first].source->labels[it->second.second];
}

TPlace TLabelSources::LabelPlace(const std::string& name) const {
  std::size_t f = 0;
  const TSourceLabel* label = Find(name, &f);
  if (label == nullptr) return TPlace{fallback_, 0};
  return TPlace{files_[f].source->path, label->line};
}

TPlace TLabelSources::StoredPlace(const std::string& name, int n) const {
  std::size_t f = 0;
  const TSourceLabel* label = Find(name, &f);
  if (label == nullptr) return TPlace{fallback_, 0};
  if (n >= 1 && n <= static_cast<int>(label->stored.size())) {
    return TPlace{files_[f].source->path, label->stored[static_cast<std::size_t>(n - 1)].number};
  }
  return TPlace{files_[f].source->path, label->line};
}

TPlace TLabelSources::PlaceHolding(const std::string& name, const std::string& needle) const {
  std::size_t f = 0;
  const TSourceLabel* label = Find(name, &f);
  if (label == nullptr) return TPlace{fallback_, 0};
  const std::string wanted = UpperCase(needle);
  for (const TSourceLine& line : label->stored) {
    if (UpperCase(line.text).find(wanted) != std::string::npos) return TPlace{files_[f].source->path, line.number};
  }
  return TPlace{files_[f].source->path, label->line};
}

}  // namespace mero
