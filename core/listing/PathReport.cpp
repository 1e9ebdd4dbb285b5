#include "core/listing/PathReport.h"

#include "core/text/NumberText.h"

namespace vane::core {

std::string PathReport(const PathLengths& figures, double rapidRate) {
  return "cutting length: " + FixedText(figures.cutting, 3) + " mm\n" +
         "rapid length: " + FixedText(figures.rapid, 3) + " mm\n" +
         "cycle time: " + FixedText(figures.seconds, 1) + " s at rapid rate " +
         GeneralText(rapidRate) + " mm/min\n";
}

}  // namespace vane::core
