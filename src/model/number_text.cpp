// Number conversions built on std::from_chars/std::to_chars so the process locale never matters.
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/failures.h"

namespace kelvo {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kLowestFixedExponent = -5;  // 1E-5 still prints as 0.00001
constexpr int kFirstScientificExponent = kSignificantDigits;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// One leading "+" or "-".
std::size_t SignLength(std::string_view text) {
  return !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
}

}  // namespace

// Hand-rolled: every group code of a DXF file goes through here, and from_chars<int> costs
// several times more for these one- to four-digit texts.
std::optional<std::int32_t> TryParseInteger(std::string_view text) {
  constexpr std::uint64_t kLargestMagnitude = 2147483648u;  // of INT32_MIN
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  i += SignLength(text.substr(i));
  if (i == text.size()) return std::nullopt;

  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (digit > 9) return std::nullopt;
    magnitude = magnitude * 10 + digit;
    if (magnitude > kLargestMagnitude) return std::nullopt;
  }
  if (!negative && magnitude == kLargestMagnitude) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

// Blanks are skipped by hand around one from_chars call rather than trimmed first: every
// coordinate of a DXF file comes through here.
std::optional<double> TryParseReal(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  // from_chars would also take "inf" and "nan"; a number starts with a digit or ".".
  const char* number = p;
  if (p != end && (*p == '+' || *p == '-')) ++p;
  if (p == end || !(IsDigit(*p) || *p == '.')) return std::nullopt;
  if (*number == '+') ++number;  // from_chars knows only "-"

  double value = 0;
  const auto [stop, error] = std::from_chars(number, end, value, std::chars_format::general);
  if (error != std::errc()) return std::nullopt;
  const char* rest = stop;
  while (rest != end && *rest == ' ') ++rest;
  if (rest != end) return std::nullopt;
  return value;
}

std::int32_t ParseInteger(std::string_view text) {
  const auto value = TryParseInteger(text);
  if (!value) throw ConversionError(InvalidIntegerMessage(text));
  return *value;
}

double ParseReal(std::string_view text) {
  const auto value = TryParseReal(text);
  if (!value) throw ConversionError(InvalidRealMessage(text));
  return *value;
}

std::string FormatGeneral(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";  // also -0

  // d.dddddddddddddde±x: the value rounded to 15 significant digits, exactly.
  char scientific[40];
  const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                     std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(scientific, written.ptr - scientific);

  const bool negative = text.front() == '-';
  const std::size_t mantissaStart = negative ? 1 : 0;
  const std::size_t exponentMark = text.find('e');
  std::string digits;
  for (std::size_t i = mantissaStart; i < exponentMark; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(std::string(text.substr(exponentMark + 1)).c_str());

  std::string result = negative ? "-" : "";
  if (exponent >= kLowestFixedExponent && exponent < kFirstScientificExponent) {
    if (exponent < 0) {
      result += "0.";
      result.append(static_cast<std::size_t>(-exponent - 1), '0');
      result += digits;
    } else {
      const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integerDigits) {
        result += digits;
        result.append(integerDigits - digits.size(), '0');
      } else {
        result.append(digits, 0, integerDigits);
        result += '.';
        result.append(digits, integerDigits);
      }
    }
    return result;
  }

  result += digits.front();
  if (digits.size() > 1) {
    result += '.';
    result.append(digits, 1);
  }
  result += 'E';
  result += std::to_string(exponent);
  return result;
}

std::string FormatShortest(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string FormatCount(std::size_t count) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
  return std::string(digits, end);
}

}  // namespace kelvo
