#pragma once
// The process-wide library handles and lock of the external-oscilloscope driver: two VISA
// libraries loaded into the handles when first needed, calls into them made under the lock.
// Built on first use and destroyed when the program ends.

class QLibrary;
class QMutex;

namespace jx {

struct ExternalScopeLibraries
{
    QLibrary &visa;     // the first VISA library
    QLibrary &visaAlt;  // the second
    QMutex &lock;       // non-recursive; held around every call into them
};

ExternalScopeLibraries &ExternalScopeLibrariesInstance();

} // namespace jx
