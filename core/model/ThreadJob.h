#pragma once
// The record of every input of one generator run, and what differs between the two programs.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vane::core {

/// The class of the job's thread, an index into its standard's classes (core/catalogue/
/// ThreadStandards.h): 0 the basic size, 1 .. 3 the standard's classes; values other than 1..3
/// act as 0. The names are the ISO metric fits'; a Unified job's classes are 1, 2 and 3.
enum class ThreadFit : std::int8_t { ExactSize = 0, Close = 1, Medium = 2, Free = 3 };

/// The thread's standard, the id of its row in core/catalogue/ThreadStandards.h (Data.ini
/// "Standard", `vane --standard`).
enum class ThreadStandardId : std::int8_t { IsoMetric = 0, Unified = 1 };

/// How an arc line gives its centre (the job's CentreType holds one of these, or a stored
/// byte that is none of them, which the listing reports as unknown). The incremental modes
/// write X, Y, Z as the move from the arc's start P1 to its end P2, and I, J as:
enum class CentreMode : std::int8_t {
  Absolute = 0,          // the centre itself
  CentreMinusStart = 1,  // C − P1
  StartMinusCentre = 2,  // P1 − C
  CentreMinusEnd = 3,    // C − P2
  EndMinusCentre = 4,    // P2 − C
};

/// A centre mode's names: the menu's caption and item, and its value in Data.ini and `vane`.
struct CentreModeName {
  CentreMode mode;
  std::string_view caption;     // "C-P1"
  std::string_view objectName;  // the menu item: "CP11"
};
inline constexpr std::array<CentreModeName, 5> kCentreModes{{
    {CentreMode::Absolute, "Absolute", "Absolute1"},
    {CentreMode::CentreMinusStart, "C-P1", "CP11"},
    {CentreMode::StartMinusCentre, "P1-C", "P1C1"},
    {CentreMode::CentreMinusEnd, "C-P2", "CP21"},
    {CentreMode::EndMinusCentre, "P2-C", "P2C1"},
}};

/// The names of a stored centre byte; none for a byte that is no mode.   1 -> C-P1   9 -> none
[[nodiscard]] constexpr const CentreModeName* CentreModeNamed(std::int8_t centreType) {
  for (const CentreModeName& name : kCentreModes) {
    if (static_cast<std::int8_t>(name.mode) == centreType) return &name;
  }
  return nullptr;
}

/// The fits: `vane`'s word, and for an ISO metric job the grade factor that scales the
/// grade-6 tolerance (ISO 965-1) of the nut's minor diameter (5H, 6H, 7H) and of the bolt's
/// major diameter (4h, 6g, 8g); exact size has no tolerance. The nut's factors are taken as
/// doubles, the bolt's as long doubles, as the listings always have. What the menu and the
/// header call a class is its standard's (core/catalogue/ThreadStandards.h).
struct ThreadFitRow {
  ThreadFit fit;
  std::string_view caption;  // `vane`'s word: "medium"
  long double nutGradeFactor;
  long double boltGradeFactor;
};
inline constexpr std::array<ThreadFitRow, 4> kThreadFits{{
    {ThreadFit::ExactSize, "exact size", 0, 0},
    {ThreadFit::Close, "close", 0.8, 0.63L},
    {ThreadFit::Medium, "medium", 1, 1},
    {ThreadFit::Free, "free", 1.25, 1.6L},
}};

/// The row of a fit; a value other than 1..3 is exact size.
[[nodiscard]] constexpr const ThreadFitRow& FitRowOf(ThreadFit fit) {
  for (const ThreadFitRow& row : kThreadFits) {
    if (row.fit == fit) return row;
  }
  return kThreadFits[0];
}
/// Thread direction. A left-hand thread is cut as the mirror image of a right-hand path.
enum class ThreadDirection : std::int8_t { RightHand = 0, LeftHand = 1 };

/// The most radial passes a job may ask for (the spring pass not counted).
inline constexpr std::int32_t kMaxPasses = 10;

/// The largest size correction either way, mm on the diameter.
inline constexpr double kMaxSizeCorrection = 1;

/// The most positions a job may thread, its own CX, CY counted.
inline constexpr std::int32_t kMaxPositions = 1000;

/// A thread centre in the XY plane, beyond the job's own CX, CY.
struct Position {
  double x = 0;
  double y = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

/// A plain value. The member initialisers are the initial values, the same in both programs.
// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): members in the order of the fields
struct ThreadJob {
  double toolD = 6.35;
  double toolD1 = 4;
  double toolL = 12.5;
  double toolL1 = 1.5;
  std::int32_t toolN = 0;
  /// The rows of teeth of the thread-milling cutter: 1 is a single-profile cutter, which
  /// follows the helix over the whole thread; more rows cut their span in one turn.
  std::int32_t TeethRows = 1;
  /// The distance between the cutter's rows of teeth; 0 follows the thread's pitch (P / N).
  double ToothPitch = 0;
  double CX = 0;
  double CY = 0;
  double CZ = 0;
  double D = 12;
  double F = 100;
  double G = 2;
  double L = 10;
  std::int32_t N = 1;
  double P = 1;
  double SA = 0;
  std::int8_t CentreType = 0;
  bool UseG901 = true;
  std::string Header;
  std::string Footer = "M2";
  /// The class: an index into the standard's classes.
  ThreadFit Fit = ThreadFit::ExactSize;
  /// The thread's standard: ISO metric, or Unified inch (still D and P in mm).
  ThreadStandardId Standard = ThreadStandardId::IsoMetric;
  ThreadDirection Hand = ThreadDirection::RightHand;
  bool ClimbMill = true;  // Borevane only
  /// Radial passes, 1 .. kMaxPasses; each pass is a whole cut at its own radius.
  std::int32_t Passes = 1;
  /// The depth after pass k is the full depth × √(k/K) (equal chip area), not × k/K.
  bool EqualChipArea = false;
  /// The last pass is cut once more at the same radius.
  bool SpringPass = false;
  /// Z of the rapids between positions; NaN (and anything lower) is the clearance height.
  double RetractHeight = std::numeric_limits<double>::quiet_NaN();
  /// Tangential quarter-circle arcs onto and off the thread instead of straight radial moves.
  bool ArcLeadIn = false;
  /// The centres threaded after CX, CY, in order (CZ is shared).
  std::vector<Position> Positions;
  /// mm on the diameter, at most kMaxSizeCorrection either way: positive cuts the thread larger
  /// (a larger hole, a larger stud); every pass's path radius moves by half of it.
  double SizeCorrection = 0;
  /// Only the final pass (and the spring pass) is written: a gauged part re-cut after a
  /// correction.
  bool FinishOnly = false;
  /// The size chosen by name (the Standard Size dialog, `vane --size`) while D, P and N are
  /// still its own: "M10x1.5", "1/4-20 UNC-2B". Empty once one of them is typed. While set,
  /// Borevane's diameter is never raised: a cutter too large for it is refused.
  std::string SizeDesignation;

  /// The controller preset chosen (its key: "fanuc"), whose dialect the program is written in;
  /// empty: none, the default program.
  std::string Controller;
  // Machine set-up: each is written only when set, so the default program has none of it.
  /// "T<toolN> M6" (and the length offset "G43 H<toolN>" where the control applies it).
  bool ToolCall = false;
  /// "S<rpm> M3" before the first move, "M5" at the end; 0: no spindle start.
  std::int32_t SpindleSpeed = 0;
  /// 0 off, 1 flood "M8", 2 mist "M7"; "M9" at the end.
  std::int32_t Coolant = 0;
  /// "G40 G49 G80" before the first move.
  bool SafeStart = false;
  /// 0 none, 1 .. 6 the work offset G54 .. G59, before the first move.
  std::int32_t WorkOffset = 0;
  /// After the last move, the retract to the top of Z in machine coordinates, with G49.
  bool EndRetract = false;
  /// The point of the tool that the machine's length offset is measured to, and so the point
  /// whose Z the words of a program with a tool call give: false, the end of the tool (Z is the
  /// cutting point's less TL1); true, the cutting point. A program without a tool call gives
  /// the cutting point's Z either way.
  bool OffsetToCuttingPoint = false;
  /// A control whose homing is optional (GRBL): the machine homes, so machine Z is known and
  /// the retracts may move in it; without homing they go to the retract height in work
  /// coordinates.
  bool MachineHomes = false;
  /// The machine Z those retracts go to on a machine that homes: below the top of travel, clear
  /// of the limit switch (after homing, GRBL's machine Z is 0 less its pull-off).
  double MachineRetractZ = -1;
  /// The O-number of the dialects that write one.
  std::int32_t ProgramNumber = 1;
  /// The least input increment as decimals of every axis, centre and feed word; 0: the
  /// controller's own (and without a controller, the default program's forms).
  std::int32_t Decimals = 0;
  /// Cutter radius compensation in wear mode: the path stays the nominal cutter's, and the
  /// control offsets it by the wear its D register holds (G41 or G42 on the straight move onto
  /// each cut, G40 on the move away).
  bool WearCompensation = false;
  /// The D register of that compensation; 0: the Tool Number's.
  std::int32_t DRegister = 0;

  // What the header comments echo: the field texts as the window shows them when the listing
  // is written, or, for a text not read whole, the value used (see ReadJob). Never parsed,
  // never stored.
  std::string toolDText;
  std::string DText;
  std::string PText;
  std::string LText;
  std::string CXText;
  std::string CYText;
  std::string CZText;
  std::string SAText;
};

/// Whether the program's Z words are those of the end of the tool: the program calls the
/// tool, and the machine's length offset is measured to the tool's end.
[[nodiscard]] constexpr bool ZIsToolEnd(const ThreadJob& job) {
  return job.ToolCall && !job.OffsetToCuttingPoint;
}

/// The pitch of the thread, as the ISO 965 formulas take it: the lead P shared among the starts
/// (P / N); P itself for one start or none.   P 3, N 2 -> 1.5    P 1.5, N 1 -> 1.5
[[nodiscard]] inline double ThreadPitch(const ThreadJob& job) {
  return job.N > 1 ? job.P / job.N : job.P;
}

/// What distinguishes Borevane from Studvane outside their generators.
struct ProgramTraits {
  std::string_view name;        // "Borevane" / "Studvane"
  std::string_view ownSection;  // settings section of the thread data
  double emptyPitch;            // P when PEdit is empty or unreadable
  bool minimumDiameterRule;     // D is raised to what the cutter and pitch need
  bool hasClimbMill;            // the ClimbMill option exists (and is stored)
};

inline constexpr ProgramTraits kBorevane{"Borevane", "InternalThread", 0.0, true, true};
inline constexpr ProgramTraits kStudvane{"Studvane", "ExternalThread", 1.0, false, false};

}  // namespace vane::core
