#include "apps/scopeapp/shell/app/JxApplicationPrivate.h"

#include "core/remote/JsonSchemaTable.h"
#include "core/remote/JxVISA.h"

#include <QSharedMemory>

const char *JxApplicationPrivate::ownershipKey()
{
    return "Mirel_ZD5T";
}

JxApplicationPrivate::JxApplicationPrivate(JxApplication *owner) : application(owner) {}

JxApplicationPrivate::~JxApplicationPrivate()
{
    ownershipMemory.reset();
    configTypes.reset();
    visa.reset();
}

std::unique_ptr<QSharedMemory> JxApplicationPrivate::makeOwnershipMarker()
{
    const QString key = QString::fromLatin1(ownershipKey());
    // Removing a leftover also removes its key file, and the file made again for the new segment
    // names a segment by 16 bits of its inode: it can name another dead holder's leftover, which
    // the next round removes in turn. A segment someone holds is never removed, so rounds end.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        // A segment nobody holds is what a killed primary left: attaching and detaching the
        // last attachment removes it.
        {
            QSharedMemory stale(key);
            if (stale.attach())
                stale.detach();
        }
        auto marker = std::make_unique<QSharedMemory>(key);
        if (marker->create(1, QSharedMemory::ReadOnly))
            return marker;
        if (marker->error() != QSharedMemory::AlreadyExists)
            break;
    }
    return nullptr;
}

void JxApplicationPrivate::setup(bool primary)
{
    visa.reset();
    visa = std::make_unique<JxVISA>();

    ownershipMemory.reset();
    if (primary)
        ownershipMemory = makeOwnershipMarker();

    configTypes = std::make_unique<JsonSchemaTable>();
}
