#include "core/text/Real.h"

#include <cmath>

namespace vane::core {
namespace {

Real CheckedResult(long double result) {
  if (std::isnan(result)) throw ArithmeticError(kInvalidOperationMessage);
  if (std::isinf(result)) throw ArithmeticError(kOverflowMessage);
  return {result};
}

}  // namespace

void Real::ThrowNonFinite(long double result) {
  if (std::isnan(result)) throw ArithmeticError(kInvalidOperationMessage);
  throw ArithmeticError(kOverflowMessage);
}

Real operator/(Real a, Real b) {
  if (b.value_ == 0.0L) {
    throw ArithmeticError(a.value_ == 0.0L ? kInvalidOperationMessage : kDivisionByZeroMessage);
  }
  return Real::Checked(a.value_ / b.value_);
}

Real Sqrt(Real x) {
  if (x.Extended() < 0.0L) throw ArithmeticError(kInvalidOperationMessage);
  return {std::sqrt(x.Extended())};
}

Real Pow(Real base, Real exponent) {
  const long double b = base.Extended();
  const long double e = exponent.Extended();
  if (e == 0.0L) return {1.0L};
  if (b == 0.0L) {
    if (e < 0.0L) throw ArithmeticError(kDivisionByZeroMessage);
    return {0.0L};
  }
  if (b < 0.0L && std::trunc(e) != e) throw ArithmeticError(kInvalidOperationMessage);
  return CheckedResult(std::pow(b, e));
}

Real Floor(Real x) { return {std::floor(x.Extended())}; }
Real Trunc(Real x) { return {std::trunc(x.Extended())}; }
Real Round(Real x) { return {std::round(x.Extended())}; }
Real Cos(Real radians) { return CheckedResult(std::cos(radians.Extended())); }
Real Sin(Real radians) { return CheckedResult(std::sin(radians.Extended())); }

}  // namespace vane::core
