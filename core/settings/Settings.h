#pragma once
// The job kept between runs in Data.ini, shared by both programs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/job/JobFields.h"  // CentreTypeFromInteger
#include "core/model/ThreadJob.h"

namespace vane::core {

class IniFile;

/// Reads every stored key into the job, each with its initial value as default; a missing
/// file, section, key or an unreadable value (a fit or a hand outside the choices of its `vane`
/// option among them) gives the default without a message. Reals are read with a point or a
/// comma as separator and written with a point, whatever the locale. Values are taken as
/// stored, as the user typed them: L longer than toolL stays, and the reading of the fields
/// corrects it (with its warning) as it does a typed one. Never throws for the file's content.
void LoadSettings(ThreadJob& job, const std::filesystem::path& iniPath,
                  const ProgramTraits& traits);

/// The positions after CX, CY are kept as "Positions=<count>" and "Position2=X,Y", ... in the
/// program's own section; at most kMaxPositions positions in all are read. A store takes out
/// the keys of positions the job no longer has, "Positions" too when it has none.
///
/// Writes every key, in order, each replaced in place (or added) while every other line of the
/// file stays as it was; a key marked storedWhenNotDefault, and the positions, are written only
/// when they differ from their initial value or the file already holds them. Another save of
/// the same file, by any process, waits until this one has renamed its file into place, so
/// neither loses the other's keys. A failed write throws std::runtime_error("Unable to write to
/// <path>") and the keys after it are not written; the file on disk is never left half-written.
void SaveSettings(const ThreadJob& job, const std::filesystem::path& iniPath,
                  const ProgramTraits& traits);

/// Finish Pass Only is never kept: a key an earlier version wrote reads as off, and the next
/// store removes it. True where the program's own section holds it on, so that the window can
/// say once that it was turned off.
///   "[InternalThread]\r\nFinishOnly=1\r\n" -> true;  "FinishOnly=0", none -> false
[[nodiscard]] bool FinishOnlyWasKept(const IniFile& ini, const ProgramTraits& traits);

/// As LoadSettings, from a settings file held in memory.
void LoadSettings(ThreadJob& job, const IniFile& ini, const ProgramTraits& traits);

/// As SaveSettings, into a settings file held in memory: every key set in place (or added),
/// every other byte as it was. Touches no file.
///
/// The controller preset is the machine's, in [GCode] for both programs ("Controller=haas");
/// a file whose [GCode] names none gives the preset the program's own section holds, as earlier
/// versions kept it. With `controllerAtStart` (the job's preset as the run loaded it), the
/// [GCode] key is written only when the run changed it, or while the file names none yet, so a
/// window opened earlier and closed later never undoes the other program's choice; without it,
/// as any key written once set. Either way the own section then records the preset the program
/// closed with, once it has had one.
void StoreSettings(const ThreadJob& job, IniFile& ini, const ProgramTraits& traits,
                   const std::optional<std::string>& controllerAtStart = std::nullopt);

/// The preset this program last closed with ("" for none) where [GCode] now names another,
/// chosen since by the other program (or in the file); none when they agree (case ignored) or
/// [GCode] names none.
///   own section "fanuc", [GCode] "haas" -> "fanuc"     own none, [GCode] "haas" -> ""
///   own "haas", [GCode] "HAAS" -> none                   own "haas", [GCode] none -> none
[[nodiscard]] std::optional<std::string> ControllerBeforeChange(const IniFile& ini,
                                                                const ProgramTraits& traits);

}  // namespace vane::core
