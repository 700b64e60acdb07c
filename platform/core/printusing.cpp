/*
 * Parse splits the format into literal, numeric and text fields. FormatUsing then cycles through
 * that list and fills each non-literal field from the next value with NumberField or TextField. It
 * restarts the list while values remain and stops at the first field that finds none left. A
 * format with no fields at all is returned unchanged.
 */
#include "platform/core/printusing.h"

#include <cmath>
#include <cstdio>

#include "platform/core/numfmt.h"

namespace plat::core {
namespace {

struct Field {
  enum Kind { kLiteral, kNumber, kText } kind = kLiteral;
  std::string literal;
  std::size_t width = 0;
  int decimals = -1;  // numeric fields: -1 for none
};

std::vector<Field> Parse(std::string_view f) {
  std::vector<Field> out;
  auto literal = [&out](char c) {
    if (out.empty() || out.back().kind != Field::kLiteral) out.push_back({});
    out.back().literal += c;
  };
  std::size_t i = 0;
  while (i < f.size()) {
    char c = f[i];
    // A "." starts a field only when a "#" follows, so a lone "." stays literal.
    bool pointStart = c == '.' && i + 1 < f.size() && f[i + 1] == '#';
    if (c == '#' || pointStart) {
      Field field;
      field.kind = Field::kNumber;
      std::size_t start = i;
      while (i < f.size() && f[i] == '#') ++i;
      // A point counts only when a "#" follows it, so in "##." the point stays a literal after a
      // 2-wide field.
      if (i < f.size() && f[i] == '.' && i + 1 < f.size() && f[i + 1] == '#') {
        ++i;
        field.decimals = 0;
        while (i < f.size() && f[i] == '#') ++i, ++field.decimals;
      }
      // The width includes the point: "##.##" gives width 5 and decimals 2.
      field.width = i - start;
      out.push_back(field);
      continue;
    }
    if (c == '\\') {
      std::size_t close = f.find('\\', i + 1);
      if (close != std::string_view::npos) {
        // Both backslashes count towards the width, so "\ab\" is 4 wide; a backslash without a
        // partner falls through and is printed as a literal.
        out.push_back({Field::kText, "", close - i + 1});
        i = close + 1;
        continue;
      }
    }
    literal(c);
    ++i;
  }
  return out;
}

double AsNumber(const UsingValue& v) {
  if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
  if (auto p = std::get_if<double>(&v)) return *p;
  return StringToNumber(std::get<std::string>(v));
}

std::string AsText(const UsingValue& v) {
  if (auto p = std::get_if<std::int64_t>(&v)) return IntToString(*p);
  if (auto p = std::get_if<double>(&v)) return DoubleToString(*p);
  return std::get<std::string>(v);
}

std::string NumberField(const UsingValue& v, const Field& field) {
  std::string text;
  // Integers in a field without decimals are printed exactly, with no detour through double.
  if (auto p = std::get_if<std::int64_t>(&v); p && field.decimals < 0) {
    text = IntToString(*p);
  } else {
    double x = AsNumber(v);
    int decimals = field.decimals < 0 ? 0 : field.decimals;
    // Rounding first makes halves go away from zero, so 2.5 at no decimals gives 3 whatever
    // snprintf does with an exact half. Above 15 decimals, or when x*scale is not finite,
    // snprintf's own rounding is used.
    if (decimals <= 15) {
      double scale = std::pow(10.0, decimals);
      double scaled = std::round(x * scale);  // halves away from zero
      if (std::isfinite(scaled)) x = scaled / scale;
    }
    int length = std::snprintf(nullptr, 0, "%.*f", decimals, x);
    text.resize(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), "%.*f", decimals, x);
    text.pop_back();
    // For example, -0.001 at 2 decimals rounds to -0, prints "-0.00" and becomes "0.00".
    if (text == "-0" || (text.rfind("-0.", 0) == 0 && text.find_first_not_of("-0.") == std::string::npos)) {
      text.erase(0, 1);  // no minus before a value that rounds to zero
    }
  }
  // For example, 0.25 in ".##" (width 3) prints "0.25", which is 4 wide; it becomes ".25" and
  // fits.
  if (text.size() > field.width && field.decimals >= 0) {
    // A leading zero before the point is dropped before the field overflows.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  }
  // For example, 1234 in "##" gives "%1234".
  if (text.size() > field.width) return "%" + text;
  return std::string(field.width - text.size(), ' ') + text;
}

std::string TextField(const UsingValue& v, const Field& field) {
  std::string text = AsText(v).substr(0, field.width);
  text.resize(field.width, ' ');
  return text;
}

}  // namespace

std::string FormatUsing(std::string_view format, const std::vector<UsingValue>& values) {
  const std::vector<Field> fields = Parse(format);
  bool hasField = false;
  for (const Field& f : fields) hasField |= f.kind != Field::kLiteral;
  std::string out;
  // Without this return a format with no fields would loop forever, since no pass would use up a
  // value.
  if (!hasField) {
    return std::string(format);
  }
  std::size_t next = 0;
  while (true) {
    for (const Field& f : fields) {
      if (f.kind == Field::kLiteral) {
        out += f.literal;
        continue;
      }
      // Literals before this field have already been written, so output ends just after them.
      if (next >= values.size()) return out;
      out += f.kind == Field::kNumber ? NumberField(values[next], f) : TextField(values[next], f);
      ++next;
    }
    // Every pass uses at least one value, so the loop always ends.
    if (next >= values.size()) return out;
  }
}

}  // namespace plat::core
