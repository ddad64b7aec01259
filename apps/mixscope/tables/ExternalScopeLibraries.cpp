/*
 * Keeps the handles and lock as function statics, built before the struct that refers to them and
 * destroyed after it.
 */
#include "apps/mixscope/tables/ExternalScopeLibraries.h"

#include <QLibrary>
#include <QMutex>

namespace jx {

ExternalScopeLibraries &ExternalScopeLibrariesInstance()
{
    static QLibrary visa;
    static QLibrary visaAlt;
    static QMutex lock;
    static ExternalScopeLibraries libraries{visa, visaAlt, lock};
    return libraries;
}

} // namespace jx
