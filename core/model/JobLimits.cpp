#include "core/model/JobLimits.h"

#include <cmath>
#include <string>

#include "core/model/JobErrors.h"
#include "core/text/NumberText.h"

namespace vane::core {

namespace {

[[noreturn]] void Refuse(JobError error) { throw JobRefused(std::string(JobErrorMessage(error))); }

}  // namespace

void RefuseNegativePitch() { Refuse(JobError::NegativePitch); }
void RefuseLongListing() { Refuse(JobError::LongListing); }
void RefusePitchLostInCoordinates() { Refuse(JobError::PitchLostInCoordinates); }
void RefuseLargeCoordinates() { Refuse(JobError::LargeCoordinates); }
long double LargestCoordinate(int decimals) {
  long double largest = kLargestCoordinate + 0.0001L;  // 10^10
  for (int extra = decimals; extra > 5; --extra) largest /= 10;
  return largest - 0.0001L;
}
void RefuseLargeCoordinates(int decimals) {
  const int before = 15 - decimals;
  throw JobRefused(
      JobErrorMessage(JobError::LargeCoordinatesForDecimals,
                      {IntegerText(decimals), IntegerText(before),
                       FixedText(static_cast<double>(LargestCoordinate(decimals)), 4)}));
}
void RefuseSizeCorrection(double correction) {
  throw JobRefused(JobErrorMessage(JobError::SizeCorrectionBeyond,
                                   {GeneralText(correction), GeneralText(kMaxSizeCorrection)}));
}
void RefuseLongLine(std::size_t characters, int limit) {
  throw JobRefused(
      JobErrorMessage(JobError::LineTooLong, {std::to_string(characters), std::to_string(limit)}));
}
void RefuseToothPitchMismatch(const ThreadJob& job, double threadPitch) {
  throw JobRefused(JobErrorMessage(
      JobError::ToothPitchMismatch,
      {GeneralText(job.toolD), IntegerText(job.TeethRows), GeneralText(job.ToothPitch),
       GeneralText(threadPitch), GeneralText(threadPitch)}));
}
void RefuseTeethFewerThanStarts(const ThreadJob& job) {
  throw JobRefused(JobErrorMessage(JobError::TeethFewerThanStarts,
                                   {IntegerText(job.TeethRows), IntegerText(job.N)}));
}
JobRefused ArcRadiiRefusal(int decimals, double startRadius, double endRadius,
                           std::string_view controller, bool controllersOwn) {
  const auto radius = [](double value) { return FixedText(value, 4); };
  return JobRefused(JobErrorMessage(
      JobError::ArcRadiiApart,
      {IntegerText(decimals), radius(startRadius), radius(endRadius),
       controller.empty() ? std::string("a control (by GRBL's rule)") : std::string(controller),
       controllersOwn ? std::string(" (they are the controller's own: set them in Machine Set-up)")
                      : std::string()}));
}
double RoundedArc::SizeMoved() const {
  // cot 30°: an axial shift of a 60° flank moves it radially by cot 30° / 2, on the diameter
  // by cot 30°.
  constexpr double kCotThirty = 1.7320508075688772;
  return 2 * std::fabs(writtenRadius - radius) + kCotThirty * std::fabs(writtenStep - step);
}

JobRefused RoundingMovesSizeRefusal(int decimals, const RoundedArc& arc, double slack, bool banded,
                                    std::string_view controller, bool controllersOwn) {
  const auto mm = [](double value) { return FixedText(value, 6); };
  return JobRefused(JobErrorMessage(
      JobError::RoundingMovesSize,
      {IntegerText(decimals), FixedText(std::pow(10.0, -decimals), decimals),
       controller.empty() ? std::string("a program without a controller") : std::string(controller),
       mm(arc.writtenRadius), mm(arc.radius), mm(arc.writtenStep), mm(arc.step),
       mm(arc.SizeMoved()), mm(slack),
       banded ? std::string("a quarter of the pitch-diameter band")
              : std::string("the most for a job without a pitch-diameter band"),
       controllersOwn ? std::string(" (they are the controller's own: set them in Machine Set-up)")
                      : std::string()}));
}

void RefuseToolCallWithoutNumber(std::int32_t toolN) {
  throw JobRefused(JobErrorMessage(JobError::ToolCallWithoutNumber, {IntegerText(toolN)}));
}

}  // namespace vane::core
