#pragma once
// The boxes that tell why a day was not written, the same in every window where records are
// typed or changed; each window gives its designed buttons for a failed write.
#include "platform/widgets/MessageBox.h"
#include "records/Day.h"

// Shows the box for an outcome that wrote nothing because of the text or the file: refused
// characters, a day grown too large, a failed write (with `failureButtons`; the reason on a line
// of its own only where `withReason`). True when it showed one; Written, ChangedOnDisk and
// Unreadable are the caller's to tell.
bool ReportUnwritten(const DayOutcome &outcome, platform::Buttons failureButtons, bool withReason = false);
