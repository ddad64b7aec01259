// The module keeps its side files (the address plan, the static addresses, the OEM fields) in
// the analyser's working folder, which a session takes from the settings file in the home
// folder; the other programs of a suite run write theirs at the same time. This program's cases
// get a home of their own, set before any of them runs.
#include "core/settings/tests/ShellFolderFixture.h"

namespace {
const bool kHomeOfItsOwn = (isolatedHome(), true);
}
