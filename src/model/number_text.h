// Numbers in texts: strict, locale-free conversion and the short general format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

// A decimal integer with optional leading blanks and sign, fitting 32 bits; nothing may follow.
std::optional<std::int32_t> TryParseInteger(std::string_view text);
// A finite decimal real with "." as the decimal mark, an optional sign and exponent, and
// optional blanks on both sides. Infinities, NaN, hexadecimal and overflowing values are refused.
std::optional<double> TryParseReal(std::string_view text);

// As above, but a text that is not a number raises ConversionError naming the text.
std::int32_t ParseInteger(std::string_view text);
double ParseReal(std::string_view text);

// Shortest text with at most 15 significant digits: fixed notation for 0 and for magnitudes in
// [1E-5, 1E15), otherwise mantissa "E" exponent (1E20, 1.5E-6).
std::string FormatGeneral(double value);

// The shortest text that reads back as exactly `value` ("0.1", "1e+20", "-2.5").
std::string FormatShortest(double value);

// A count in decimal digits ("124").
std::string FormatCount(std::size_t count);

}  // namespace kelvo
