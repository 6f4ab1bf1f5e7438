// The resident memory of this process, as the kernel counts it
// (/proc/self/status), and the peak since the last time it was reset.
#pragma once

namespace vz::runner::memory {

// Resident set size now, and the peak since launch or the last reset, in
// MiB; 0 where the system does not say.
double residentMb();
double peakResidentMb();
// Of the resident memory now, the part that is no file's pages (the heap,
// the stacks, the GL driver's buffers; not the code of the libraries).
double anonymousMb();
// Starts a new peak from the memory resident now; false where the system
// cannot (the peak then goes on from launch).
bool resetPeak();

}  // namespace vz::runner::memory
