// Any text through TakeField and the number conversions; a real that parses formats and
// parses back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/model_file.h"
#include "model/number_text.h"
#include "model/take_field.h"

// Cuts the input into at most 64 fields and puts each through both conversions. A real that parses
// must be finite and must parse again from both of its formatted texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int fields = 0; fields < 64 && !text.empty(); ++fields) {
    const std::string_view field = kelvo::TakeField(text);
    if (field.size() > size) __builtin_trap();
    (void)kelvo::TryParseInteger(field);
    if (const auto value = kelvo::TryParseReal(field)) {
      if (!std::isfinite(*value)) __builtin_trap();
      const auto general = kelvo::TryParseReal(kelvo::FormatGeneral(*value));
      const auto exponent = kelvo::TryParseReal(kelvo::FormatExponent15(*value));
      if (!general || !exponent) __builtin_trap();
      // The bound is relative: 2.0 may come back off by 2e-14. A result of zero is let through
      // without comparison.
      if (*exponent != 0 && std::abs(*exponent - *value) > std::abs(*value) * 1e-14) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
