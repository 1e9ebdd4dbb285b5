#pragma once
// One regeneration, as the window runs it after every change and the command line runs it once:
// read the fields, correct the job, check that a program can be written, write it.

#include "core/JobFields.h"
#include "core/ListingLimits.h"
#include "core/ProgramListing.h"
#include "core/ThreadJob.h"

namespace vane::core {

/// The drivers' corrections with their field rewrites: L at most toolL, SA brought into
/// [0, 360). Start angles of any magnitude end; ordinary ones step by 360 exactly as typed.
void ApplyJobCorrections(ThreadJob& job, FieldServices& fields);

/// Throws JobRefused (core/ListingLimits.h) for a negative pitch, when the listing would pass
/// kMaxListingLines, when (with at least one start) the coordinates are too large for the pitch
/// to move the cutter, or when a coordinate passes kLargestCoordinate. Writes nothing.
void CheckJobLimits(const ThreadJob& job, const ProgramTraits& traits);

using Generator = void (*)(const ThreadJob& job, ProgramListing& listing);

/// ReadJobFromFields, ApplyJobCorrections, CheckJobLimits, then `generate`. Errors propagate:
/// when listing.Revision() did not change, the listing was not touched.
void Recalculate(ThreadJob& job, FieldServices& fields, const ProgramTraits& traits,
                 Generator generate, ProgramListing& listing);

}  // namespace vane::core
