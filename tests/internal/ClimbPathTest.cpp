#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/BuildConfig.h"
#include "core/listing/MoveWriter.h"
#include "core/listing/ProgramListing.h"
#include "internal/InternalProgram.h"
#include "tests/internal/WorkedJob.h"

namespace vane::internal {
namespace {

using worked::Lines;
using worked::PathRow;
using worked::ToolPath;
using worked::WorkedJob;

Lines StartOfClimb(int start, const std::string& feedOut) {
  return {"(Thread Start " + std::to_string(start) + ")",
          "(Rapid to Hole Centre)",
          "G0 X50.00000 Y20.00000",
          "(Feed to Bottom of Hole)",
          "G1 Z7.00000",
          "(Feed radially to start of cut)",
          feedOut};
}

Lines Join(const std::vector<Lines>& parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Lines kFinish = {"(Move to Thread Centre to Finish)", "G0 X50.00000 Y20.00000"};

// Values of the rows other than the worked ones are hand calculations of the helix.
TEST(ClimbPath, ClimbsEveryStartFromTheThreadBottom) {
  const std::string unknown =
      "(Unknown Incremental Arc Definition Encountered. Please contact Technical Support "
      "at " VANE_SUPPORT_URL ")";
  // clang-format off
  const std::vector<PathRow> rows = {
      {"worked job, absolute arcs",
       [](core::ThreadJob&) {},
       Join({StartOfClimb(1, "G1 X52.23614 Y22.23614"),
             {"G3 X52.23614 Y22.23614 Z8.50000 I50.00000 J20.00000",
              "G3 X52.23614 Y22.23614 Z10.00000 I50.00000 J20.00000",
              "G3 X52.23614 Y22.23614 Z11.50000 I50.00000 J20.00000",
              "G3 X52.23614 Y22.23614 Z13.00000 I50.00000 J20.00000",
              "(Final arc to Clearance Height)",
              "G3 X50.81848 Y16.94538 Z14.00000 I50.00000 J20.00000"},
             kFinish})},
      {"worked job, C-P1 arcs with G91.1",
       [](core::ThreadJob& job) {
         job.CentreType = 1;
         job.UseG901 = true;
       },
       Join({StartOfClimb(1, "G1 X52.23614 Y22.23614"),
             {"G91", "G91.1", "G3 X0.00000 Y0.00000 Z1.50000 I-2.23614 J-2.23614",
              "G3 X0.00000 Y0.00000 Z1.50000 I-2.23614 J-2.23614",
              "G3 X0.00000 Y0.00000 Z1.50000 I-2.23614 J-2.23614",
              "G3 X0.00000 Y0.00000 Z1.50000 I-2.23614 J-2.23614",
              "(Final arc to Clearance Height)",
              "G3 X-1.41766 Y-5.29076 Z1.00000 I-2.23614 J-2.23614", "G90", "G90.1"},
             kFinish})},
      {"unknown arc mode",
       [](core::ThreadJob& job) {
         job.CentreType = -3;
         job.UseG901 = true;
       },
       Join({StartOfClimb(1, "G1 X52.23614 Y22.23614"),
             {unknown, unknown, unknown, unknown, "(Final arc to Clearance Height)", unknown,
              "G90", "G90.1"},
             kFinish})},
      {"whole number of turns: no final arc",
       [](core::ThreadJob& job) { job.P = 1.75; },
       Join({StartOfClimb(1, "G1 X47.29942 Y21.69689"),
             {"G3 X47.29942 Y21.69689 Z8.75000 I50.00000 J20.00000",
              "G3 X47.29942 Y21.69689 Z10.50000 I50.00000 J20.00000",
              "G3 X47.29942 Y21.69689 Z12.25000 I50.00000 J20.00000",
              "G3 X47.29942 Y21.69689 Z14.00000 I50.00000 J20.00000"},
             kFinish})},
      // 7 + 2^-40 leads of 1 mm: not a whole number of turns, but 1048573 + 7 + 2^-40 rounds
      // to the Z of the seventh turn, so the final arc (a full circle at one height) is left out
      {"top Z equal to the last turn's Z after rounding: no final arc",
       [](core::ThreadJob& job) {
         job.P = 1;
         job.CZ = 1048576;
         job.G = 2 + std::ldexp(1.0, -40);
       },
       Join({{"(Thread Start 1)", "(Rapid to Hole Centre)", "G0 X50.00000 Y20.00000",
              "(Feed to Bottom of Hole)", "G1 Z1048573.00000", "(Feed radially to start of cut)",
              "G1 X52.19787 Y22.19787"},
             {"G3 X52.19787 Y22.19787 Z1048574.00000 I50.00000 J20.00000",
              "G3 X52.19787 Y22.19787 Z1048575.00000 I50.00000 J20.00000",
              "G3 X52.19787 Y22.19787 Z1048576.00000 I50.00000 J20.00000",
              "G3 X52.19787 Y22.19787 Z1048577.00000 I50.00000 J20.00000",
              "G3 X52.19787 Y22.19787 Z1048578.00000 I50.00000 J20.00000",
              "G3 X52.19787 Y22.19787 Z1048579.00000 I50.00000 J20.00000",
              "G3 X52.19787 Y22.19787 Z1048580.00000 I50.00000 J20.00000"},
             kFinish})},
      {"lead longer than the climb: the final arc opens the run",
       [](core::ThreadJob& job) {
         job.P = 8;
         job.CentreType = 1;
         job.UseG901 = true;
       },
       Join({StartOfClimb(1, "G1 X50.00000 Y16.13397"),
             {"(Final arc to Clearance Height)", "G91", "G91.1",
              "G3 X-2.73369 Y1.13233 Z7.00000 I0.00000 J3.86603", "G90", "G90.1"},
             kFinish})},
      {"two starts, half a turn apart",
       [](core::ThreadJob& job) { job.N = 2; },
       Join({StartOfClimb(1, "G1 X52.17873 Y22.17873"),
             {"G3 X52.17873 Y22.17873 Z8.50000 I50.00000 J20.00000",
              "G3 X52.17873 Y22.17873 Z10.00000 I50.00000 J20.00000",
              "G3 X52.17873 Y22.17873 Z11.50000 I50.00000 J20.00000",
              "G3 X52.17873 Y22.17873 Z13.00000 I50.00000 J20.00000",
              "(Final arc to Clearance Height)",
              "G3 X50.79747 Y17.02380 Z14.00000 I50.00000 J20.00000"},
             StartOfClimb(2, "G1 X47.82127 Y17.82127"),
             {"G3 X47.82127 Y17.82127 Z8.50000 I50.00000 J20.00000",
              "G3 X47.82127 Y17.82127 Z10.00000 I50.00000 J20.00000",
              "G3 X47.82127 Y17.82127 Z11.50000 I50.00000 J20.00000",
              "G3 X47.82127 Y17.82127 Z13.00000 I50.00000 J20.00000",
              "(Final arc to Clearance Height)",
              "G3 X49.20253 Y22.97620 Z14.00000 I50.00000 J20.00000"},
             kFinish})},
      {"two starts, P2-C arcs: one incremental run per start",
       [](core::ThreadJob& job) {
         job.N = 2;
         job.CentreType = 4;
       },
       Join({StartOfClimb(1, "G1 X52.17873 Y22.17873"),
             {"G91", "G3 X0.00000 Y0.00000 Z1.50000 I2.17873 J2.17873",
              "G3 X0.00000 Y0.00000 Z1.50000 I2.17873 J2.17873",
              "G3 X0.00000 Y0.00000 Z1.50000 I2.17873 J2.17873",
              "G3 X0.00000 Y0.00000 Z1.50000 I2.17873 J2.17873",
              "(Final arc to Clearance Height)",
              "G3 X-1.38126 Y-5.15493 Z1.00000 I0.79747 J-2.97620", "G90"},
             StartOfClimb(2, "G1 X47.82127 Y17.82127"),
             {"G91", "G3 X0.00000 Y0.00000 Z1.50000 I-2.17873 J-2.17873",
              "G3 X0.00000 Y0.00000 Z1.50000 I-2.17873 J-2.17873",
              "G3 X0.00000 Y0.00000 Z1.50000 I-2.17873 J-2.17873",
              "G3 X0.00000 Y0.00000 Z1.50000 I-2.17873 J-2.17873",
              "(Final arc to Clearance Height)",
              "G3 X1.38126 Y5.15493 Z1.00000 I-0.79747 J2.97620", "G90"},
             kFinish})},
      {"negative start count: only the move to the centre",
       [](core::ThreadJob& job) { job.N = -1; },
       kFinish},
  };
  // clang-format on
  for (const PathRow& row : rows) {
    SCOPED_TRACE(row.name);
    core::ThreadJob job = WorkedJob();
    row.change(job);
    EXPECT_EQ(ToolPath(job, true), row.expected);
  }
}

// A negative lead gives no whole turn; one final arc joins the bottom to the top, and the
// path ends rather than loops.
TEST(ClimbPath, NegativePitchWritesOneFinalArc) {
  core::ThreadJob job = WorkedJob();
  job.P = -1.5;
  core::ProgramListing listing;
  core::MoveWriter moves(listing, job);
  AppendClimbPath(job, 2.83762023675, moves);
  EXPECT_EQ(listing.Lines(), Join({StartOfClimb(1, "G1 X52.00650 Y22.00650"),
                                   {"(Final arc to Clearance Height)",
                                    "G3 X47.25907 Y20.73443 Z14.00000 I50.00000 J20.00000"},
                                   kFinish}));

  job.P = -1e-30;  // a climb of about -7E30 turns
  listing.Clear();
  core::MoveWriter longer(listing, job);
  AppendClimbPath(job, 3, longer);
  const auto lines = listing.Lines();
  const auto arcs = std::count_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.starts_with("G3"); });
  EXPECT_EQ(arcs, 1);
  EXPECT_EQ(lines.back(), kFinish.back());
}

}  // namespace
}  // namespace vane::internal
