// The listing bound (core/job/ListingLimits.h) against the real count of lines, for every value
// of every option of the table of job members (core/job/JobFields.h) on jobs of both programs:
// an option added to the table is tried here with no further code, so it cannot make listings
// longer than the bound says without this test failing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/catalogue/ControllerPresets.h"
#include "core/catalogue/ThreadStandards.h"
#include "core/job/JobFields.h"
#include "core/job/ListingLimits.h"
#include "core/listing/ProgramListing.h"
#include "core/model/JobErrors.h"
#include "core/model/Overloaded.h"
#include "core/model/ThreadJob.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"
#include "tests/WorkedJobs.h"

namespace vane::core {
namespace {

using Change = std::function<void(ThreadJob&)>;

// Every value an option row takes, the most demanding last: flags both ways, an integer range
// whole (or its ends when it is wide), every centre mode and a stored byte that is none, every
// fit and hand, every controller, a header and footer line, a retract height above the work, the
// tooth pitch of the thread. A field's value is the base job's: the base jobs vary those.
std::vector<Change> ValuesOf(const JobFieldRow& row) {
  std::vector<Change> values;
  std::visit(
      Overloaded{
          [&](bool ThreadJob::*member) {
            for (const bool value : {false, true}) {
              values.emplace_back([member, value](ThreadJob& job) { job.*member = value; });
            }
          },
          [&](std::int32_t ThreadJob::*member) {
            if (row.field || row.optionMinimum > row.optionMaximum) return;
            const bool wide = row.optionMaximum - row.optionMinimum > 12;
            for (int value = row.optionMinimum; value <= row.optionMaximum;
                 value = wide && value < row.optionMaximum ? row.optionMaximum : value + 1) {
              values.emplace_back([member, value](ThreadJob& job) { job.*member = value; });
            }
          },
          [&](std::int8_t ThreadJob::*member) {
            for (const int value : {0, 2, 3, 4, 7, -1, 1}) {
              values.emplace_back([member, value](ThreadJob& job) {
                job.*member = static_cast<std::int8_t>(value);
              });
            }
          },
          [&](ThreadFit ThreadJob::*member) {
            for (const int fit : {0, 1, 2, 3}) {
              values.emplace_back(
                  [member, fit](ThreadJob& job) { job.*member = static_cast<ThreadFit>(fit); });
            }
          },
          [&](ThreadDirection ThreadJob::*member) {
            for (const auto hand : {ThreadDirection::RightHand, ThreadDirection::LeftHand}) {
              values.emplace_back([member, hand](ThreadJob& job) { job.*member = hand; });
            }
          },
          [&](ThreadStandardId ThreadJob::*member) {
            for (const ThreadStandard& standard : ThreadStandards()) {
              values.emplace_back([member, id = standard.id](ThreadJob& job) { job.*member = id; });
            }
          },
          [&](std::string ThreadJob::*member) {
            if (row.member == "Controller") {
              values.emplace_back([member](ThreadJob& job) { job.*member = ""; });
              for (const ControllerPreset& preset : ControllerPresets()) {
                const std::string key(preset.key);
                values.emplace_back([member, key](ThreadJob& job) { job.*member = key; });
              }
              return;
            }
            for (const char* line : {"", "M2", "G54"}) {
              values.emplace_back([member, line](ThreadJob& job) { job.*member = line; });
            }
          },
          [&](double ThreadJob::*member) {
            if (row.field) return;
            if (row.optionMinimum <= row.optionMaximum) {  // a length with a range: its ends
              for (const int end : {row.optionMinimum, row.optionMaximum})
                values.emplace_back([member, end](ThreadJob& job) { job.*member = end; });
              return;
            }
            values.emplace_back([member](ThreadJob& job) {
              job.*member = std::numeric_limits<double>::quiet_NaN();
            });
            values.emplace_back([member](ThreadJob& job) { job.*member = 0; });
            if (row.member == "ToothPitch") {
              values.emplace_back([member](ThreadJob& job) { job.*member = ThreadPitch(job); });
            } else {
              values.emplace_back([member](ThreadJob& job) { job.*member = 40; });
            }
          },
      },
      row.value);
  return values;
}

struct BaseJob {
  const char* name;
  bool internal;
  ThreadJob job;
};

std::vector<BaseJob> BaseJobs() {
  ThreadJob climb = testing::WorkedHole();
  climb.ClimbMill = true;
  ThreadJob fine = testing::WorkedHole();
  fine.P = 0.35;
  fine.N = 2;
  fine.TeethRows = 1;
  ThreadJob places = testing::WorkedStud();
  places.Positions = {{30, 40}, {-25.5, 10}};
  ThreadJob shortStud = testing::WorkedStud();
  shortStud.L = 0.4;  // shorter than a lead
  // A band wide enough (6g at P 4, 0.3 mm) for a least increment of 0.1 mm to cut within it.
  ThreadJob coarse = testing::WorkedStud();
  coarse.D = 100;
  coarse.P = 4;
  coarse.toolD = 20;
  coarse.toolD1 = 10;
  coarse.toolL = 30;
  coarse.L = 20;
  return {{"worked hole", true, testing::WorkedHole()},
          {"worked hole, climb", true, climb},
          {"fine two-start hole", true, fine},
          {"worked stud", false, testing::WorkedStud()},
          {"stud at three places", false, places},
          {"stud shorter than a lead", false, shortStud},
          {"coarse stud", false, coarse}};
}

// Checks the bound for one job; a job that is refused or fails has no listing to count, and
// returns false.
bool ExpectWithinBound(const BaseJob& base, const ThreadJob& job, const std::string& what) {
  ProgramListing listing;
  try {
    (base.internal ? internal::GenerateInternalProgram : external::GenerateExternalProgram)(
        job, listing);
  } catch (const JobRefused&) {
    return false;
  } catch (const ArithmeticError&) {
    return false;
  }
  EXPECT_LE(static_cast<long double>(listing.Count()), ListingLinesBound(job))
      << base.name << ", " << what;
  return true;
}

TEST(ListingBound, HoldsForEveryValueOfEveryOption) {
  for (const JobFieldRow& row : kJobFields) {
    const std::vector<Change> values = ValuesOf(row);
    // A menu option (one without a field) is tried at every value, each written on some job.
    if (!row.field) ASSERT_FALSE(values.empty()) << row.member;
    for (std::size_t i = 0; i < values.size(); ++i) {
      bool counted = false;
      for (const BaseJob& base : BaseJobs()) {
        ThreadJob job = base.job;
        values[i](job);
        counted =
            ExpectWithinBound(base, job, std::string(row.member) + " value " + std::to_string(i)) ||
            counted;
      }
      EXPECT_TRUE(counted) << row.member << " value " << i << " was refused on every job";
    }
  }
}

// The options add lines together (lead arcs and set-up words on every pass at every place), so
// every option at its most demanding value at once, under each controller in turn.
TEST(ListingBound, HoldsWithEveryOptionAtOnce) {
  for (const BaseJob& base : BaseJobs()) {
    ThreadJob most = base.job;
    for (const JobFieldRow& row : kJobFields) {
      const std::vector<Change> values = ValuesOf(row);
      if (!values.empty()) values.back()(most);
    }
    for (const ControllerPreset& preset : ControllerPresets()) {
      for (const std::int32_t rows : {1, 5}) {
        ThreadJob job = most;
        job.Controller = std::string(preset.key);
        job.TeethRows = rows;
        job.ToothPitch = 0;
        job.toolN = 3;
        ExpectWithinBound(base, job, std::string(preset.key) + ", rows " + std::to_string(rows));
      }
    }
  }
}

// A fuzz run found a multi-tooth hole past its bound: one level of 16 lines, and a title with a
// header, a size correction and the finish pass only, more fixed lines than the bound then
// counted (46 lines, bound 43).
TEST(ListingBound, AMultiToothHoleWithEveryTitleLineIsWithinItsBound) {
  ThreadJob job;
  job.toolD = 6;
  job.toolD1 = 4;
  job.toolL = 12;
  job.toolL1 = 2;
  job.toolN = 8;
  job.TeethRows = 37;
  job.D = 18.1244;
  job.L = 12;
  job.P = 8;
  job.SA = 1;
  job.CentreType = 1;
  job.Fit = ThreadFit::Free;
  job.Hand = ThreadDirection::LeftHand;
  job.ClimbMill = false;
  job.Header = "(my header)";
  job.SizeCorrection = 0.1;
  job.FinishOnly = true;
  ProgramListing listing;
  internal::GenerateInternalProgram(job, listing);
  EXPECT_LE(static_cast<long double>(listing.Count()), ListingLinesBound(job));
}

}  // namespace
}  // namespace vane::core
