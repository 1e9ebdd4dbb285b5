#include "core/job/GenerationTrial.h"

#include <string_view>

#include "core/listing/ProgramDialect.h"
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
  // A dialect that rounds its words, or limits its lines, can refuse any arc or line of the
  // program: the whole of it is tried, streamed to nowhere.
  const ProgramDialect dialect = DialectOf(job);
  if (dialect.decimals > 0 ||
      (dialect.controller != nullptr && dialect.controller->lineLimit > 0)) {
    ProgramListing listing;
    listing.StreamTo([](std::string_view) {});
    generate(job, listing);
    return;
  }
  TryUpToToolPath(job, generate);
  if (PassCount(job) > 1) {
    ThreadJob lastPass = job;  // a single pass: its feed, at the path radius, comes first
    lastPass.Passes = 1;
    lastPass.SpringPass = false;
    TryUpToToolPath(lastPass, generate);
  }
}

}  // namespace vane::core
