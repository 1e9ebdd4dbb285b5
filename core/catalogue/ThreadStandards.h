#pragma once
// The thread standards: one row per standard says what a thread of it is: its name, its form,
// the unit its sizes are written in, its classes (as the Thread Fit menu, the program's header
// and `vane` name them), the pitch-diameter band of a size and class, the note for a size its
// tables do not hold, and what its class limits need of the job. The job holds the standard's
// id (ThreadJob::Standard, Data.ini "Standard") and the class index (ThreadJob::Fit, "Fit"):
// everything else is asked of the row.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/catalogue/ThreadForms.h"
#include "core/model/ThreadJob.h"

namespace vane::core {

/// The unit a standard writes its sizes in, and how many millimetres it is.
struct LengthUnit {
  std::string_view name;  // "mm", "in"
  double millimetres = 1;
  friend constexpr bool operator==(const LengthUnit&, const LengthUnit&) = default;
};
inline constexpr LengthUnit kMillimetre{"mm", 1};
inline constexpr LengthUnit kInch{"in", 25.4};

/// A text that differs between a nut and a bolt.
struct ThreadKindText {
  std::string_view internal;
  std::string_view external;
  [[nodiscard]] constexpr std::string_view For(bool isInternal) const {
    return isInternal ? internal : external;
  }
};

/// A class of a standard, by its index in ThreadJob::Fit (0: the basic size, cut to the basic
/// profile): the Thread Fit menu's caption, and the fit as the program's header states it.
struct ThreadClassRow {
  ThreadKindText menu;  // "Medium Fit - 6H", "Class 2B"
  ThreadKindText head;  // "Medium Fit - 6H", "Class 2B"; for the basic size "Machine to Size - …"
};

/// The pitch-diameter band of one class of a size, in mm.
struct ClassBand {
  std::string name;  // "6H", "2B"
  double basic = 0;
  double minimum = 0;
  double maximum = 0;
  bool tabulated = true;  // false: the tolerance by the standard's formula

  /// The middle of the band, which a cut aims at.
  [[nodiscard]] double Middle() const { return (minimum + maximum) / 2; }
  /// The width of the band.
  [[nodiscard]] double Width() const { return maximum - minimum; }
};

/// The band of a size (D and the pitch between neighbouring grooves, mm) in a class (1 .. 3; 0
/// the basic size, which the Size Correction dialog aims in the band of the class the standard
/// names for it); none where the standard gives none.
using BandFunction = std::optional<ClassBand> (*)(double D, double pitch, std::int8_t threadClass,
                                                  bool internal);

/// The note for a size the standard's tables do not hold (D, the lead and the starts, mm);
/// none for a standard size.
using SizeNoteFunction = std::optional<std::string> (*)(double D, double lead, std::int32_t starts);

struct ThreadStandard {
  ThreadStandardId id;
  std::string_view name;   // "ISO metric"
  std::string_view word;   // `vane --standard`'s word: "iso-metric"
  const ThreadForm* form;  // the profile its threads are cut to
  LengthUnit unit;         // the unit its sizes are written in (the fields stay in mm)
  std::array<ThreadClassRow, 4> classes;
  /// The class whose band the basic size is gauged against: the one its header states.
  std::int8_t basicSizeGaugeClass = 2;
  BandFunction band = nullptr;
  SizeNoteFunction sizeNote = nullptr;
  /// The class limits are worked out from the diameter's roots: a diameter of 0 or below is
  /// refused.
  bool limitsNeedDiameter = false;
  /// The lines the program's head writes beyond a metric one's (the limits in two units).
  int moreHeadLines = 0;
  /// The class moves the pitch diameter from the basic one by less than this × D + the slack,
  /// mm on the diameter.
  long double classShiftPerDiameter = 0;
  long double classShiftSlack = 0;
};

/// Every standard, in the order of its id (Data.ini "Standard", `vane --standard`).
[[nodiscard]] std::span<const ThreadStandard> ThreadStandards();

/// The row of a standard id; an id that is no row is ISO metric.
[[nodiscard]] const ThreadStandard& StandardRow(ThreadStandardId id);

/// The row of the job's standard.   Standard 1 -> "Unified inch"
[[nodiscard]] inline const ThreadStandard& StandardOf(const ThreadJob& job) {
  return StandardRow(job.Standard);
}

/// The form of the job's thread: its standard's.
[[nodiscard]] inline const ThreadForm& FormOf(const ThreadJob& job) {
  return *StandardOf(job).form;
}

/// The class index of the job: its Thread Fit 1 .. 3, or 0 (the basic size) for any other.
[[nodiscard]] std::int8_t ClassOf(const ThreadJob& job);

/// The row of the job's class.   ISO metric, Fit 2 -> "Medium Fit - 6H" / "Medium Fit - 6g"
[[nodiscard]] const ThreadClassRow& ClassRowOf(const ThreadJob& job);

/// A designation typed with its class: the size before the last "-" and the class index (1 .. 3)
/// that follows it, as the standard's Thread Fit captions end (a nut's or a bolt's, case and
/// blanks ignored); none where the text ends in no class of the standard.
///   Unified "1/2-13 UNC-2A" -> {"1/2-13 UNC", 2}    Unified "#10-32 UNF - 3b" -> {"#10-32 UNF", 3}
///   ISO metric "M12x1.25-6g" -> {"M12x1.25", 2}     ISO metric "M10-7H" -> {"M10", 3}
///   Unified "1/4-20" -> none                        ISO metric "M12x1.25-2A" -> none
struct SizeWithClass {
  std::string size;
  std::int8_t threadClass = 0;
};
[[nodiscard]] std::optional<SizeWithClass> SplitClass(const ThreadStandard& standard,
                                                      std::string_view designation);

}  // namespace vane::core
