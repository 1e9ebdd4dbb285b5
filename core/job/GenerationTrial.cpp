#include "core/job/GenerationTrial.h"

#include "core/listing/ProgramListing.h"
#include "core/path/PassPlan.h"

namespace vane::core {
namespace {

void TryUpToToolPath(const ThreadJob& job, void (*generate)(const ThreadJob&, ProgramListing&)) {
  ProgramListing listing;
  listing.StopAtToolPath();
  try {
    generate(job, listing);
  } catch (const ProgramListing::ToolPathReached&) {  // NOLINT(bugprone-empty-catch): the end
  }
}

}  // namespace

void TryGeneration(const ThreadJob& job, void (*generate)(const ThreadJob&, ProgramListing&)) {
  TryUpToToolPath(job, generate);
  if (PassCount(job) > 1) {
    ThreadJob lastPass = job;  // a single pass: its feed, at the path radius, comes first
    lastPass.Passes = 1;
    lastPass.SpringPass = false;
    TryUpToToolPath(lastPass, generate);
  }
}

}  // namespace vane::core
