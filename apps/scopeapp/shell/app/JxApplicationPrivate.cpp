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

void JxApplicationPrivate::setup(bool primary)
{
    visa.reset();
    visa = std::make_unique<JxVISA>();

    ownershipMemory.reset();
    if (primary) {
        const QString key = QString::fromLatin1(ownershipKey());
        // A segment nobody holds is what a killed primary left: attaching and detaching the
        // last attachment removes it.
        {
            QSharedMemory stale(key);
            if (stale.attach())
                stale.detach();
        }
        auto marker = std::make_unique<QSharedMemory>(key);
        if (marker->create(1, QSharedMemory::ReadOnly))
            ownershipMemory = std::move(marker);
    }

    configTypes = std::make_unique<JsonSchemaTable>();
}
