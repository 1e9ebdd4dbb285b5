#include "core/listing/ProgramHead.h"

#include <cmath>
#include <string>

#include "core/path/HelixDescent.h"
#include "core/path/StraightMove.h"
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"

namespace vane::core {

void AppendProgramTitle(const ThreadJob& job, std::string_view kind, std::string_view fitText,
                        std::string_view leftHandNote, ProgramListing& listing) {
  if (!job.Header.empty()) {
    listing.Add("(Header)");
    listing.Add(job.Header);
  }
  listing.Add("(" + std::string(kind) + " Thread, " + IntegerText(job.N) + " Start)");
  if (job.Hand == ThreadDirection::LeftHand) {
    listing.Add("(Left Hand Thread)");
    listing.Add(std::string(leftHandNote));
  }
  listing.Add("(Tool Dia " + job.toolDText + "mm)");
  listing.Add("(M" + job.DText + "x" + job.PText + ", " + job.LText + " Long)");
  listing.Add("(Centre X" + job.CXText + ", Y" + job.CYText + ", Z" + job.CZText +
              ", Start Angle " + job.SAText + "deg.)");
  listing.Add("(Thread Fit Specified: " + std::string(fitText) + ")");
  if (IsMultiTooth(job) && job.N > 0) {
    listing.Add("(Multi-tooth cutter, " + IntegerText(job.TeethRows) + " rows at pitch " +
                GeneralText(ToothPitchOf(job)) + "mm)");
    // A bore or shaft that goes on above CZ is cut this high too.
    const double reach = ToothLevelsOf(job).reach;
    listing.Add("(Teeth reach " + GeneralText(std::round(reach * 1e5) / 1e5) + "mm above CZ)");
  }
}

void AppendProgramSetUp(const ThreadJob& job, ProgramListing& listing) {
  listing.Add("(XY Plane, Metric units, Abs co-ords, Abs arc centre pos'ns if possible)");
  listing.Add(job.UseG901 ? "G17 G21 G90 G90.1" : "G17 G21 G90");
  listing.Add("(Rapid to Clearance Height)");
  AppendRapid(listing, AxisTarget::Z(ClearanceHeight(job)));
}

void AppendProgramFooter(const ThreadJob& job, ProgramListing& listing) {
  if (job.Footer.empty()) return;
  listing.Add("(Footer)");
  listing.Add(job.Footer);
}

}  // namespace vane::core
