// The model any bytes load as, for the targets that take loaded models further.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "io/model_file.h"
#include "model/failures.h"

// None when the model file's reader refuses the bytes.
inline std::optional<kelvo::ModelState> LoadFuzzedModel(const std::uint8_t* data,
                                                        std::size_t size) {
  kelvo::ModelState model;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    kelvo::LoadModel(model, in);
  } catch (const kelvo::KelvoError&) {
    return std::nullopt;
  }
  return model;
}
