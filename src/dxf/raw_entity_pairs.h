// The group codes of the entities the reader takes apart, and which of them it reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dxf/raw_entity.h"

namespace kelvo {

// The entity types taken apart into shapes (LINE, CIRCLE and ARC too, inside blocks).
std::optional<RawType> RawTypeNamed(std::string_view name);

// How a code's value is read, for the codes `type` uses; None for codes it ignores (they are
// never converted).
enum class ValueKind : std::uint8_t { None, Real, Integer, Text };
ValueKind ValueKindOf(RawType type, std::int32_t code);

// Takes one pair's value into the entity (the walk has converted it by ValueKindOf).
void TakeReal(RawEntity& entity, std::int32_t code, double value);
void TakeInteger(RawEntity& entity, std::int32_t code, std::int32_t value);
void TakeText(RawEntity& entity, std::int32_t code, std::string_view value);

}  // namespace kelvo
