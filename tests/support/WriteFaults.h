#pragma once
// A full disk on demand: every test suite links this writer in place of the platform's own
// (see platform/files/FileWrite.h), so only what the tests link can fail this way.
#include <QtGlobal>

namespace platform::testing {

// Makes every later write fail once `bytes` more bytes have been written, as a full disk would;
// a negative count lifts the fault.
void failWritesAfter(qint64 bytes);

} // namespace platform::testing
