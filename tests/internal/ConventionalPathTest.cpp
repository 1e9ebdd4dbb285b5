#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BuildConfig.h"
#include "core/listing/ProgramListing.h"
#include "internal/InternalProgram.h"
#include "tests/internal/WorkedJob.h"

namespace vane::internal {
namespace {

using worked::Lines;
using worked::PathRow;
using worked::ToolPath;
using worked::WorkedJob;

// Values of the rows other than the worked ones are hand calculations of the helix.
TEST(ConventionalPath, WritesEveryStartDownToTheThreadBottom) {
  const std::string unknown =
      "(Unknown Incremental Arc Definition Encountered. Please contact Technical Support "
      "at " VANE_SUPPORT_URL ")";
  // clang-format off
  const std::vector<PathRow> rows = {
      {"worked job, absolute arcs",
       [](core::ThreadJob&) {},
       testing::kWorkedHolePath},
      {"worked job, C-P1 arcs with G91.1",
       [](core::ThreadJob& job) {
         job.CentreType = 1;
         job.UseG901 = true;
       },
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X50.81848 Y16.94538",
        "(NOTE Bottom of tool feeds down to Z5.00000 It MUST be clear around thread)",
        "(Initial partial Arc)", "G91", "G91.1",
        "G2 X1.41766 Y5.29076 Z-1.00000 I-0.81848 J3.05462",
        "(Complete circles down to the bottom of the thread)",
        "G2 X0.00000 Y0.00000 Z-1.50000 I-2.23614 J-2.23614",
        "G2 X0.00000 Y0.00000 Z-1.50000 I-2.23614 J-2.23614",
        "G2 X0.00000 Y0.00000 Z-1.50000 I-2.23614 J-2.23614",
        "G2 X0.00000 Y0.00000 Z-1.50000 I-2.23614 J-2.23614",
        "(Feed away from end of Thread 1 to thread centre)", "G90", "G90.1",
        "G1 X50.00000 Y20.00000", "(Rapid to Clearance Height)", "G0 Z14"}},
      {"unknown arc mode",
       [](core::ThreadJob& job) {
         job.CentreType = 9;
         job.UseG901 = true;
       },
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X50.81848 Y16.94538",
        "(NOTE Bottom of tool feeds down to Z5.00000 It MUST be clear around thread)",
        "(Initial partial Arc)", unknown,
        "(Complete circles down to the bottom of the thread)",
        unknown, unknown, unknown, unknown,
        "(Feed away from end of Thread 1 to thread centre)", "G90", "G90.1",
        "G1 X50.00000 Y20.00000", "(Rapid to Clearance Height)", "G0 Z14"}},
      {"lead longer than the whole descent: partial arc only",
       [](core::ThreadJob& job) { job.P = 8; },
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X47.26631 Y17.26631",
        "(NOTE Bottom of tool feeds down to Z5.00000 It MUST be clear around thread)",
        "(Initial partial Arc)", "G2 X50.00000 Y16.13397 Z7.00000 I50.00000 J20.00000",
        "(Complete circles down to the bottom of the thread)",
        "(Feed away from end of Thread 1 to thread centre)", "G1 X50.00000 Y20.00000",
        "(Rapid to Clearance Height)", "G0 Z14"}},
      {"entry angle above the top angle: the partial arc runs the long way round",
       [](core::ThreadJob& job) {
         job.SA = 0;
         job.toolL1 = 0.5;
         job.G = 0.5;
         job.P = 4;
         job.L = 2.5;
       },
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X50.00000 Y23.43301",
        "(NOTE Bottom of tool feeds down to Z7.00000 It MUST be clear around thread)",
        "(Initial partial Arc)", "G2 X47.57249 Y22.42751 Z7.50000 I50.00000 J20.00000",
        "(Complete circles down to the bottom of the thread)",
        "(Feed away from end of Thread 1 to thread centre)", "G1 X50.00000 Y20.00000",
        "(Rapid to Clearance Height)", "G0 Z11"}},
      {"entry angle on the top angle: partial arc is one whole lead",
       [](core::ThreadJob& job) {
         job.SA = 0;
         job.P = 1;
         job.CX = 0;
         job.CY = 0;
         job.CZ = 0;
       },
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X3.10825 Y0.00000",
        "(NOTE Bottom of tool feeds down to Z-5.00000 It MUST be clear around thread)",
        "(Initial partial Arc)", "G2 X3.10825 Y0.00000 Z3.00000 I0.00000 J0.00000",
        "(Complete circles down to the bottom of the thread)",
        "G2 X3.10825 Y0.00000 Z2.00000 I0.00000 J0.00000",
        "G2 X3.10825 Y0.00000 Z1.00000 I0.00000 J0.00000",
        "G2 X3.10825 Y0.00000 Z0.00000 I0.00000 J0.00000",
        "G2 X3.10825 Y0.00000 Z-1.00000 I0.00000 J0.00000",
        "G2 X3.10825 Y0.00000 Z-2.00000 I0.00000 J0.00000",
        "G2 X3.10825 Y0.00000 Z-3.00000 I0.00000 J0.00000",
        "(Feed away from end of Thread 1 to thread centre)", "G1 X0.00000 Y0.00000",
        "(Rapid to Clearance Height)", "G0 Z4"}},
      {"two starts, half a turn apart",
       [](core::ThreadJob& job) { job.N = 2; },
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X50.79747 Y17.02380",
        "(NOTE Bottom of tool feeds down to Z5.00000 It MUST be clear around thread)",
        "(Initial partial Arc)", "G2 X52.17873 Y22.17873 Z13.00000 I50.00000 J20.00000",
        "(Complete circles down to the bottom of the thread)",
        "G2 X52.17873 Y22.17873 Z11.50000 I50.00000 J20.00000",
        "G2 X52.17873 Y22.17873 Z10.00000 I50.00000 J20.00000",
        "G2 X52.17873 Y22.17873 Z8.50000 I50.00000 J20.00000",
        "G2 X52.17873 Y22.17873 Z7.00000 I50.00000 J20.00000",
        "(Feed away from end of Thread 1 to thread centre)", "G1 X50.00000 Y20.00000",
        "(Rapid to Clearance Height)", "G0 Z14",
        "(Rapid to Thread 2 Start at clearance height)", "G0 X49.20253 Y22.97620",
        "(NOTE Bottom of tool feeds down to Z5.00000 It MUST be clear around thread)",
        "(Initial partial Arc)", "G2 X47.82127 Y17.82127 Z13.00000 I50.00000 J20.00000",
        "(Complete circles down to the bottom of the thread)",
        "G2 X47.82127 Y17.82127 Z11.50000 I50.00000 J20.00000",
        "G2 X47.82127 Y17.82127 Z10.00000 I50.00000 J20.00000",
        "G2 X47.82127 Y17.82127 Z8.50000 I50.00000 J20.00000",
        "G2 X47.82127 Y17.82127 Z7.00000 I50.00000 J20.00000",
        "(Feed away from end of Thread 2 to thread centre)", "G1 X50.00000 Y20.00000",
        "(Rapid to Clearance Height)", "G0 Z14"}},
      {"two starts, C-P2 arcs: one incremental run per start",
       [](core::ThreadJob& job) {
         job.N = 2;
         job.CentreType = 3;
       },
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X50.79747 Y17.02380",
        "(NOTE Bottom of tool feeds down to Z5.00000 It MUST be clear around thread)",
        "(Initial partial Arc)", "G91", "G2 X1.38126 Y5.15493 Z-1.00000 I-2.17873 J-2.17873",
        "(Complete circles down to the bottom of the thread)",
        "G2 X0.00000 Y0.00000 Z-1.50000 I-2.17873 J-2.17873",
        "G2 X0.00000 Y0.00000 Z-1.50000 I-2.17873 J-2.17873",
        "G2 X0.00000 Y0.00000 Z-1.50000 I-2.17873 J-2.17873",
        "G2 X0.00000 Y0.00000 Z-1.50000 I-2.17873 J-2.17873",
        "(Feed away from end of Thread 1 to thread centre)", "G90", "G1 X50.00000 Y20.00000",
        "(Rapid to Clearance Height)", "G0 Z14",
        "(Rapid to Thread 2 Start at clearance height)", "G0 X49.20253 Y22.97620",
        "(NOTE Bottom of tool feeds down to Z5.00000 It MUST be clear around thread)",
        "(Initial partial Arc)", "G91", "G2 X-1.38126 Y-5.15493 Z-1.00000 I2.17873 J2.17873",
        "(Complete circles down to the bottom of the thread)",
        "G2 X0.00000 Y0.00000 Z-1.50000 I2.17873 J2.17873",
        "G2 X0.00000 Y0.00000 Z-1.50000 I2.17873 J2.17873",
        "G2 X0.00000 Y0.00000 Z-1.50000 I2.17873 J2.17873",
        "G2 X0.00000 Y0.00000 Z-1.50000 I2.17873 J2.17873",
        "(Feed away from end of Thread 2 to thread centre)", "G90", "G1 X50.00000 Y20.00000",
        "(Rapid to Clearance Height)", "G0 Z14"}},
      {"negative start count: no start", [](core::ThreadJob& job) { job.N = -2; }, {}},
  };
  // clang-format on
  for (const PathRow& row : rows) {
    SCOPED_TRACE(row.name);
    core::ThreadJob job = WorkedJob();
    row.change(job);
    EXPECT_EQ(ToolPath(job, false), row.expected);
  }
}

// Thread bottoms such as 7.596 - 2.429 are no doubles: ten thousand times the bottom lies a hair
// below a whole number while the last circle's Z, computed another way, does not, and comparing
// the rounded-down grid steps wrote one more circle a whole lead below the bottom.
TEST(ConventionalPath, ThreadBottomOffTheGridAddsNoCircleBelowTheBottom) {
  struct Row {
    const char* name;
    double CZ, L, P, G, toolL1, SA;
    Lines expected;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"bottom 5.167",
       7.596, 2.429, 1, 1.1, 0.7, 85,
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X3.02859 Y0.69920",
        "(NOTE Bottom of tool feeds down to Z4.46700 It MUST be clear around thread)",
        "(Initial partial Arc)", "G2 X1.09158 Y-2.91027 Z9.16700 I0.00000 J0.00000",
        "(Complete circles down to the bottom of the thread)",
        "G2 X1.09158 Y-2.91027 Z8.16700 I0.00000 J0.00000",
        "G2 X1.09158 Y-2.91027 Z7.16700 I0.00000 J0.00000",
        "G2 X1.09158 Y-2.91027 Z6.16700 I0.00000 J0.00000",
        "G2 X1.09158 Y-2.91027 Z5.16700 I0.00000 J0.00000",
        "(Feed away from end of Thread 1 to thread centre)", "G1 X0.00000 Y0.00000",
        "(Rapid to Clearance Height)", "G0 Z9.396"}},
      {"bottom -5.798, start angle -455.02 as the correction leaves it",
       2.332, 8.13, 3, 2.62, 0.66, -455.02 + 360 + 360,
       {"(Rapid to Thread 1 Start at clearance height)", "G0 X1.59052 Y-2.91964",
        "(NOTE Bottom of tool feeds down to Z-6.45800 It MUST be clear around thread)",
        "(Initial partial Arc)", "G2 X3.28030 Y0.54187 Z3.20200 I0.00000 J0.00000",
        "(Complete circles down to the bottom of the thread)",
        "G2 X3.28030 Y0.54187 Z0.20200 I0.00000 J0.00000",
        "G2 X3.28030 Y0.54187 Z-2.79800 I0.00000 J0.00000",
        "G2 X3.28030 Y0.54187 Z-5.79800 I0.00000 J0.00000",
        "(Feed away from end of Thread 1 to thread centre)", "G1 X0.00000 Y0.00000",
        "(Rapid to Clearance Height)", "G0 Z5.612"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    core::ThreadJob job = WorkedJob();
    job.CZ = row.CZ;
    job.L = row.L;
    job.P = row.P;
    job.G = row.G;
    job.toolL1 = row.toolL1;
    job.SA = row.SA;
    job.CX = 0;
    job.CY = 0;
    EXPECT_EQ(ToolPath(job, false), row.expected);
  }
}

}  // namespace
}  // namespace vane::internal
