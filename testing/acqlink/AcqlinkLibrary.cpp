/*
 * Builds a throwaway installation in a temporary folder, loads the library from there and binds
 * its exports by name. The outcome gathers in handle_ and unbound_, which loaded() reads, so a
 * test checks that before calling through the pointers.
 */
#include "testing/acqlink/AcqlinkLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace {
const QString kLib = QStringLiteral(JX_BUILD_DIR "/lib");
const QString kStandIn = QStringLiteral(ACQLINK_STANDIN_STORE);
} // namespace

bool realStoreBuilt()
{
    return QFileInfo::exists(kLib + "/libfwstore.so") && QFileInfo::exists(kLib + "/LAFwPack.bin");
}

AcqlinkLibrary::AcqlinkLibrary(Store store)
{
    const QString to = dir_.path();
    // The USB layer goes beside it as in an installation, for a test that has not loaded it
    // already (one that has keeps using its own: the loader finds the library by its name).
    if (!QFile::copy(kLib + "/libacqlink.so", to + "/libacqlink.so") || !QFile::copy(kLib + "/libjxusb.so", to + "/libjxusb.so")) {
        unbound_ = "cannot copy the libraries into " + to.toStdString();
        return;
    }
    if (store == Store::StandIn) {
        QFile::copy(kStandIn, to + "/libfwstore.so");
    } else if (store == Store::Real) {
        QFile::copy(kLib + "/libfwstore.so", to + "/libfwstore.so");
        // The real store also needs its packs, so every .bin file goes along.
        for (const QString &pack : QDir(kLib).entryList({"*.bin"}, QDir::Files))
            QFile::copy(kLib + "/" + pack, to + "/" + pack);
    }
    handle_ = dlopen((to + "/libacqlink.so").toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        unbound_ = dlerror();
        return;
    }
// Missing names pile up in unbound_, separated by spaces, so one run reports them all.
#define ACQLINK_TEST_RESOLVE(name)                                                                 \
    name = reinterpret_cast<decltype(&::name)>(dlsym(handle_, #name));                             \
    if (!name)                                                                                     \
        unbound_ += std::string(unbound_.empty() ? "" : " ") + #name;
    ACQLINK_EXPORT_NAMES(ACQLINK_TEST_RESOLVE)
#undef ACQLINK_TEST_RESOLVE
}

AcqlinkLibrary::~AcqlinkLibrary()
{
    if (handle_) {
        // paClose is null when binding failed. Closing and unloading happen here in the body,
        // before the member dir_ is destroyed and removes the folder the library was loaded from.
        if (paClose)
            paClose();
        dlclose(handle_);
    }
}

std::string AcqlinkLibrary::folder() const
{
    return dir_.path().toStdString();
}
