#pragma once
// One regeneration, as the window runs it after every change and the command line runs it once:
// read the fields, correct the job, check that a program can be written, write it.

#include "core/job/JobFields.h"
#include "core/job/ListingLimits.h"
#include "core/job/ThreadJob.h"
#include "core/listing/ProgramListing.h"

namespace vane::core {

/// Throws JobRefused (core/job/ListingLimits.h) for a negative pitch, when the listing would pass
/// kMaxListingLines, when (with at least one start) the coordinates are too large for the pitch
/// to move the cutter, or when a coordinate passes kLargestCoordinate. Writes nothing.
void CheckJobLimits(const ThreadJob& job, const ProgramTraits& traits);

using Generator = void (*)(const ThreadJob& job, ProgramListing& listing);

/// What Recalculate does before it generates: ReadJob, then CheckJobLimits. Errors propagate;
/// `reading` holds what the reading found before the error.
void ReadCheckedJob(ThreadJob& job, const FieldTexts& texts, const ProgramTraits& traits,
                    NumberFormat format, JobReading& reading);

/// ReadCheckedJob, then `generate`. Errors propagate: when listing.Revision() did not
/// change, the listing was not touched; `reading` holds what the reading found before the error.
/// Every arithmetic fault comes out as a NamedArithmeticError (core/job/JobErrors.h); one that no
/// rule named is OtherValue.
void Recalculate(ThreadJob& job, const FieldTexts& texts, const ProgramTraits& traits,
                 NumberFormat format, Generator generate, ProgramListing& listing,
                 JobReading& reading);

}  // namespace vane::core
