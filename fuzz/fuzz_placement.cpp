// Any two point texts for a face: the placement either places the face or raises a
// ConversionError that leaves the face as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/face_placement.h"
#include "model/failures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto face = static_cast<kelvo::FaceId>(data[0] % 6 + 1);
  const std::size_t split = input.find('\n');
  const std::string first = input.substr(0, split);
  const std::string second = split == std::string::npos ? std::string() : input.substr(split + 1);

  kelvo::ModelState model;
  kelvo::DrawnEntities entities(2);
  entities[1].Kind = kelvo::EntityKind::Arc;
  kelvo::Face(model, face).Entities.resize(3);  // an earlier acquisition
  try {
    kelvo::PlaceFace(model, face, entities, first, second);
  } catch (const kelvo::ConversionError&) {
    if (kelvo::Face(model, face).Entities.size() != 3 || model.Scale != 0) __builtin_trap();
    return 0;
  }
  if (kelvo::Face(model, face).Entities.size() != 2) __builtin_trap();
  return 0;
}
