// The layers' colours as the reader looks them up for each entity.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dxf/dxf_entity.h"

namespace kelvo {

// The first colour per layer name, for closed entries only: an entry can change only while it
// is the open (last) one, and entities are never read while a layer entry is open.
class LayerIndex {
 public:
  void Add(const LayerEntry& entry) {
    firstColor_.try_emplace(entry.Name, entry.Color);
    // A layer added after entities may be the one the last lookup did not find.
    if (entry.Name == lastName_) lastColor_ = Lookup(lastName_);
  }
  // Entities come in runs on one layer: the last name's colour is kept at hand.
  std::int32_t ColorOf(std::string_view name) {
    if (name != lastName_) {
      lastName_.assign(name);
      lastColor_ = Lookup(name);
    }
    return lastColor_;
  }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::int32_t Lookup(std::string_view name) const {
    const auto found = firstColor_.find(name);
    return found == firstColor_.end() ? 0 : found->second;
  }

  std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> firstColor_;
  std::string lastName_;
  std::int32_t lastColor_ = 0;
};

}  // namespace kelvo
