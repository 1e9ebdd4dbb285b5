#pragma once
// Every error a job can raise, in one table with its message: the job with no program, the
// refusals of a job no program should be written for (JobRefused), and the arithmetic faults,
// each named by the field or rule that raised it (NamedArithmeticError). The window's job panel
// and `vane` show what() as it is.
//   JobErrorMessage(JobError::NegativePitch) -> "The pitch P must not be negative"
//   NamedArithmeticError(JobError::StartsZero, "Floating point division by zero").what()
//     -> "Number of Starts N is 0: there is no thread to cut (floating point division by zero)"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/text/Real.h"

namespace vane::core {

enum class JobError : std::uint8_t {
  // No program, though nothing failed (NoProgramReason).
  NoPitch,
  // Inputs that would crash the tool, refused by the reading (ReadJob).
  ToolDiameterNotPositive,
  ToolLengthNotPositive,
  ToolEndAbovePoint,
  FeedNotPositive,
  DiameterNotPositive,
  ClearanceIntoWork,
  LengthNotPositive,
  CutterTooLargeForSize,
  // Refusals (JobRefused, core/job/ListingLimits.h).
  NegativePitch,
  LongListing,
  PitchLostInCoordinates,
  LargeCoordinates,
  LargeCoordinatesForDecimals,
  ToothPitchMismatch,
  TeethFewerThanStarts,
  ToolCallWithoutNumber,
  LineTooLong,
  CentreModeUnread,
  ArcWordsUnread,
  ForbiddenCharacter,
  ByteNoControlTakes,
  ArcRadiiApart,
  RoundingMovesSize,
  MachineRetractAtSwitch,
  SizeCorrectionBeyond,
  CompensationUnsupported,
  CompensationWithoutRegister,
  UnifiedDiameterNotPositive,
  // Arithmetic faults (NamedArithmeticError), in the order a job meets them.
  StartsZero,
  LeastDiameterTooLarge,
  PitchBetweenStartsZero,
  ClearanceTooHigh,
  FeedDiameterZero,
  FeedTooLarge,
  ThreadBottomTooFar,
  TurnsTooMany,
  OtherValue,
};

/// One error: its stable code, for scripts and tests, and its message for people.
struct JobErrorRow {
  JobError error;
  std::string_view code;
  std::string_view message;
};

extern const std::array<JobErrorRow, 38> kJobErrors;

/// The message of a refusal that names the job's own numbers: every "{}" of the row's message
/// in turn takes the next of `values`.
///   JobErrorMessage(JobError::TeethFewerThanStarts, {"2", "3"})
///     -> "The cutter's 2 rows of teeth cannot cut the 3 starts in one turn: ..."
[[nodiscard]] std::string JobErrorMessage(JobError error,
                                          std::initializer_list<std::string> values);

/// The row of an error.
[[nodiscard]] const JobErrorRow& RowOf(JobError error);
/// The message of an error; an arithmetic fault's adds the fault (see NamedArithmeticError).
[[nodiscard]] inline std::string_view JobErrorMessage(JobError error) {
  return RowOf(error).message;
}

/// An arithmetic fault named by the field or rule that raised it: what() is the row's message
/// followed by the fault's, from a small letter, in brackets. Still an ArithmeticError.
class NamedArithmeticError : public ArithmeticError {
 public:
  NamedArithmeticError(JobError error, std::string_view fault);
  [[nodiscard]] JobError Error() const { return error_; }

 private:
  JobError error_;
};

/// compute(), with an ArithmeticError it throws named `error`; an error already named keeps its
/// name:
///   Named(JobError::StartsZero, [] { return (Real(1) / 0).Stored(); })
///     -> throws "Number of Starts N is 0: there is no thread to cut (floating point division
///        by zero)"
///   Named(JobError::OtherValue, [] { return Named(JobError::StartsZero, ...); })
///     -> throws the same
template <typename Compute>
auto Named(JobError error, const Compute& compute) -> decltype(compute()) {
  try {
    return compute();
  } catch (const NamedArithmeticError&) {
    throw;
  } catch (const ArithmeticError& fault) {
    throw NamedArithmeticError(error, fault.what());
  }
}

}  // namespace vane::core
