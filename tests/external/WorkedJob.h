#pragma once
// The job of the worked examples: a 12 mm stud, 1 mm pitch, 10 mm long, cut with a 6 mm cutter.

#include <string>
#include <vector>

#include "core/job/ThreadJob.h"
#include "core/listing/ProgramListing.h"
#include "external/ExternalProgram.h"

namespace vane::testing {

inline core::ThreadJob WorkedJob() {
  core::ThreadJob job;
  job.toolD = 6;
  job.toolL = 12;
  job.toolL1 = 2;
  job.CX = 0;
  job.CY = 0;
  job.CZ = 0;
  job.F = 100;
  job.SA = 0;
  job.D = 12;
  job.G = 2;
  job.L = 10;
  job.N = 1;
  job.P = 1;
  job.CentreType = 0;
  job.UseG901 = true;
  job.Fit = core::ThreadFit::ExactSize;
  job.Header = "";
  job.Footer = "M2";
  job.toolDText = "6";
  job.DText = "12";
  job.PText = "1";
  job.LText = "10";
  job.CXText = job.CYText = job.CZText = job.SAText = "0";
  return job;
}

inline std::vector<std::string> Generate(const core::ThreadJob& job) {
  core::ProgramListing listing;
  external::GenerateExternalProgram(job, listing);
  return listing.Lines();
}

}  // namespace vane::testing
