#pragma once
// Checked extended-precision arithmetic: the one way every formula of the generators and the
// input rules computes with reals.
//
// A `Real` holds a long double (64-bit mantissa on x86-64). Every operation checks its result,
// so a fault is an error with the controller-style message instead of an infinity or a NaN that
// would end up as digits in a machine program:
//   Real(1) / Real(0)      -> throws ArithmeticError("Floating point division by zero")
//   Real(0) / Real(0)      -> throws ArithmeticError("Invalid floating point operation")
//   Sqrt(Real(-1))         -> throws ArithmeticError("Invalid floating point operation")
//   Real(1e300) * 1e300    -> fine in extended precision, but .Stored() throws
//                             ArithmeticError("Floating point overflow")
// Underflow and inexact results are silent.

#include <stdexcept>
#include <string>

namespace vane::core {

inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kOverflowMessage = "Floating point overflow";

/// An arithmetic fault; what() is one of the three messages above.
class ArithmeticError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Real {
 public:
  constexpr Real() = default;
  /// Implicit on purpose: `Real(P) * 2` and `Real(a) + b` read like the formulas they compute.
  constexpr Real(long double value) : value_(value) {}  // NOLINT(google-explicit-constructor)

  /// The value in extended precision.
  [[nodiscard]] constexpr long double Extended() const { return value_; }
  /// The value rounded to a double, as stored in a job or handed to a number text;
  /// a magnitude beyond the range of a double throws "Floating point overflow".
  [[nodiscard]] double Stored() const {
    const auto stored = static_cast<double>(value_);
    if (stored - stored != 0.0) ThrowNonFinite(stored);  // only an infinity reaches here
    return stored;
  }

  // Inline: the generators do little else per line.
  friend Real operator+(Real a, Real b) { return Checked(a.value_ + b.value_); }
  friend Real operator-(Real a, Real b) { return Checked(a.value_ - b.value_); }
  friend Real operator*(Real a, Real b) { return Checked(a.value_ * b.value_); }
  friend Real operator/(Real a, Real b);
  friend Real operator-(Real a) { return {-a.value_}; }
  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  friend constexpr bool operator==(Real a, Real b) { return a.value_ == b.value_; }
  friend constexpr auto operator<=>(Real a, Real b) { return a.value_ <=> b.value_; }

 private:
  // Operands are always finite (no operation lets an infinity or NaN out), so a non-finite
  // result can only come from the operation itself.
  static Real Checked(long double result) {
    if (result - result != 0.0L) ThrowNonFinite(result);  // infinities and NaN alone
    return {result};
  }
  /// "Invalid floating point operation" for a NaN, "Floating point overflow" for an infinity.
  [[noreturn]] static void ThrowNonFinite(long double result);

  long double value_ = 0.0L;
};

/// Square root; a negative argument throws "Invalid floating point operation".
Real Sqrt(Real x);
/// base raised to exponent. Undefined cases (a negative base with a non-integral exponent)
/// throw "Invalid floating point operation"; 0 raised to a negative power throws
/// "Floating point division by zero"; 0 raised to a positive power is 0; x^0 is 1.
Real Pow(Real base, Real exponent);
/// Largest whole number not above x.
Real Floor(Real x);
/// x cut to a whole number towards zero.
Real Trunc(Real x);
/// Nearest whole number, halves away from zero.
Real Round(Real x);
Real Cos(Real radians);
Real Sin(Real radians);

}  // namespace vane::core
