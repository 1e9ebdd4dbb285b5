#pragma once
// The job of the worked examples and a view of the tool path in a generated listing.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/job/ThreadJob.h"
#include "core/listing/ProgramListing.h"
#include "internal/InternalProgram.h"

namespace vane::internal::worked {

using Lines = std::vector<std::string>;

/// A 12 x 1.5 thread, 3 long, in a hole centred at (50, 20) with its top at Z 10, cut by a
/// 6 mm cutter; arcs in absolute mode without G90.1; no header, no footer.
inline core::ThreadJob WorkedJob() {
  core::ThreadJob job;
  job.toolD = 6;
  job.D = 12;
  job.P = 1.5;
  job.N = 1;
  job.L = 3;
  job.G = 2;
  job.toolL1 = 2;
  job.CX = 50;
  job.CY = 20;
  job.CZ = 10;
  job.SA = 45;
  job.F = 100;
  job.CentreType = 0;
  job.UseG901 = false;
  job.Footer.clear();
  return job;
}

/// The lines after the feed line "F...", where the tool path begins.
inline Lines AfterFeedLine(const core::ProgramListing& listing) {
  const Lines& lines = listing.Lines();
  const auto feed = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.starts_with('F'); });
  return feed == lines.end() ? Lines{} : Lines(feed + 1, lines.end());
}

/// The tool path that GenerateInternalProgram writes for the job, on the chosen path.
inline Lines ToolPath(core::ThreadJob job, bool climb) {
  job.ClimbMill = climb;
  core::ProgramListing listing;
  GenerateInternalProgram(job, listing);
  return AfterFeedLine(listing);
}

/// One row of a tool-path table: how the row changes the worked job, and the path expected.
struct PathRow {
  const char* name;
  std::function<void(core::ThreadJob&)> change;
  Lines expected;
};

}  // namespace vane::internal::worked
