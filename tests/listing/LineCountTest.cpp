// The line counts the listing bound adds up stand beside the code that writes those lines; each
// is checked here against what that code writes for a job that has every line it can write, so
// that a line added to the head or the foot without its count fails here, not in a fuzz run.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "core/listing/CutterSweep.h"
#include "core/listing/MoveWriter.h"
#include "core/listing/ProgramHead.h"
#include "core/listing/ProgramListing.h"
#include "core/listing/WearCompensation.h"

namespace vane::core {
namespace {

// M12x1.75 with every line of the plain program's title: a header, a left-hand thread, a fit
// (its band), a size correction and the finish pass only.
ThreadJob EveryTitleLine() {
  ThreadJob job;
  job.D = 12;
  job.P = 1.75;
  job.Header = "(my header)";
  job.Hand = ThreadDirection::LeftHand;
  job.Fit = ThreadFit::Medium;
  job.SizeCorrection = 0.02;
  job.FinishOnly = true;
  return job;
}

std::size_t LinesOf(const ThreadJob& job, const std::function<void(MoveWriter&)>& write) {
  ProgramListing listing;
  MoveWriter moves(listing, job);
  write(moves);
  return listing.Count();
}

struct CountRow {
  std::string name;
  ThreadJob job;
  std::function<void(MoveWriter&, const ThreadJob&)> write;
  int count;
};

TEST(LineCounts, EachCountIsTheLinesItsCodeWrites) {
  ThreadJob multiTooth = EveryTitleLine();
  multiTooth.TeethRows = 3;
  ThreadJob wear = EveryTitleLine();
  wear.Controller = "fanuc";
  wear.WearCompensation = true;
  wear.toolN = 3;
  const auto title = [](ThreadKind kind) {
    return [kind](MoveWriter& moves, const ThreadJob& job) {
      AppendProgramTitle(job, kind, "fit", moves);
    };
  };
  const CountRow rows[] = {
      {"title of a hole", EveryTitleLine(), title(ThreadKind::Internal), kMostTitleLines},
      {"title of a stud", EveryTitleLine(), title(ThreadKind::External), kMostTitleLines},
      {"multi-tooth title", multiTooth, title(ThreadKind::Internal),
       kMostTitleLines + kMultiToothTitleLines},
      {"wear notes", wear,
       [](MoveWriter& moves, const ThreadJob& job) {
         AppendWearCompensationNotes(job, ThreadKind::Internal, moves.Listing());
       },
       kWearCompensationNoteLines},
      {"smaller lead-out arcs", EveryTitleLine(),
       [](MoveWriter& moves, const ThreadJob&) { CommentShorterLeadOut(false, 2.307, moves); },
       kShorterLeadOutLines},
      {"straight lead-outs", EveryTitleLine(),
       [](MoveWriter& moves, const ThreadJob&) { CommentShorterLeadOut(true, 0, moves); },
       kShorterLeadOutLines},
      {"plain set-up", EveryTitleLine(),
       [](MoveWriter& moves, const ThreadJob& job) { AppendProgramSetUp(job, moves); },
       kPlainSetUpLines},
      {"plain footer", EveryTitleLine(),
       [](MoveWriter& moves, const ThreadJob& job) { AppendProgramFooter(job, moves); },
       kPlainFooterLines},
  };
  for (const CountRow& row : rows) {
    const std::size_t lines =
        LinesOf(row.job, [&](MoveWriter& moves) { row.write(moves, row.job); });
    EXPECT_EQ(lines, static_cast<std::size_t>(row.count)) << row.name;
  }
}

}  // namespace
}  // namespace vane::core
