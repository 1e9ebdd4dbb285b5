#pragma once
// The seventeen input fields and the rules that carry a job into them and back.

#include <array>
#include <string>
#include <string_view>

#include "core/ThreadJob.h"

namespace vane::core {

/// The edit fields, in the order in which the change wiring visits them.
enum class Field {
  toolD,
  toolD1,
  toolL,
  toolL1,
  toolN,
  CX,
  CY,
  CZ,
  SA,
  D,
  F,
  G,
  L,
  N,
  P,
  Header,
  Footer
};
inline constexpr int kFieldCount = 17;
inline constexpr std::array<Field, kFieldCount> kAllFields{
    Field::toolD, Field::toolD1, Field::toolL, Field::toolL1, Field::toolN, Field::CX,
    Field::CY,    Field::CZ,     Field::SA,    Field::D,      Field::F,     Field::G,
    Field::L,     Field::N,      Field::P,     Field::Header, Field::Footer};

/// The edit field's name in the window: "toolDEdit", ..., "GCodeHeaderEdit", "GCodeFooterEdit".
[[nodiscard]] std::string_view FieldEditName(Field field);

/// What the job rules need of a window (or of anything that stands in for one).
class FieldServices {
 public:
  virtual ~FieldServices() = default;
  [[nodiscard]] virtual std::string FieldText(Field field) const = 0;
  virtual void SetFieldText(Field field, const std::string& text) = 0;
  /// Attach (true) or detach (false) the recalculation from the change events of all fields.
  virtual void SetRecalcOnChange(bool on) = 0;
  /// Whether live recalculation is meant to be on.
  [[nodiscard]] virtual bool RecalcEnabled() const = 0;
};

/// The field-rewrite bracket: detach, write, re-attach as RecalcEnabled says. A program-made
/// write therefore never starts a nested recalculation.
void RewriteField(FieldServices& fields, Field field, const std::string& text);

/// Writes every job value into its field inside one bracket (start-up).
void LoadFieldsFromJob(const ThreadJob& job, FieldServices& fields);

/// Reads all fields into the job, applying the empty-field values, the length rule and (where
/// the program has it) the minimum-diameter rule, rewriting a field whose value a rule changed.
/// With the minimum-diameter rule, N = 0 throws ArithmeticError after the values before it
/// (toolD .. P) are stored; D, Header, Footer and the texts then keep their previous values.
void ReadJobFromFields(ThreadJob& job, FieldServices& fields, const ProgramTraits& traits);

}  // namespace vane::core
