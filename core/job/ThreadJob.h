#pragma once
// The record of every input of one generator run, and what differs between the two programs.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vane::core {

/// √3/2 to nine decimals: the height of the 60° thread form per unit pitch, as every thread
/// formula takes it.
inline constexpr long double kHalfRootThree = 0.866025404L;

/// Thread fit; values other than 1..3 act as ExactSize.
enum class ThreadFit : std::int8_t { ExactSize = 0, Close = 1, Medium = 2, Free = 3 };
/// Thread direction. A left-hand thread is cut as the mirror image of a right-hand path.
enum class ThreadDirection : std::int8_t { RightHand = 0, LeftHand = 1 };

/// The most radial passes a job may ask for (the spring pass not counted).
inline constexpr std::int32_t kMaxPasses = 10;

/// The most positions a job may thread, its own CX, CY counted.
inline constexpr std::int32_t kMaxPositions = 1000;

/// A thread centre in the XY plane, beyond the job's own CX, CY.
struct Position {
  double x = 0;
  double y = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

/// A plain value. The member initialisers are the initial values, the same in both programs.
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
  ThreadFit Fit = ThreadFit::ExactSize;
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
  /// The O-number of the dialects that write one.
  std::int32_t ProgramNumber = 1;
  /// The least input increment as decimals of every axis, centre and feed word; 0: the
  /// controller's own (and without a controller, the default program's forms).
  std::int32_t Decimals = 0;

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
