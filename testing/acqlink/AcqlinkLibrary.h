// Loads a private copy of libacqlink.so by name, as a host does, so that every test starts with
// fresh process-wide state. The copy sits in a temporary folder, optionally beside a firmware
// store library (the stand-in or the real one), which the run time loads from its own folder.
// Every export the chief header marks is bound, from the same scan that makes the library's
// version script (acqlink_export_names.h).
#pragma once

#include "libs/acqlink/acqlink.h"

#include "acqlink_export_names.h"

#include <QTemporaryDir>

#include <string>

class AcqlinkLibrary
{
public:
    enum class Store { None, StandIn, Real };

    // Copies build/lib/libacqlink.so (and the chosen store) into a temporary folder and loads it.
    explicit AcqlinkLibrary(Store store = Store::StandIn);
    ~AcqlinkLibrary();
    AcqlinkLibrary(const AcqlinkLibrary &) = delete;
    AcqlinkLibrary &operator=(const AcqlinkLibrary &) = delete;

    // Loaded, with every export bound.
    bool loaded() const { return handle_ != nullptr && unbound_.empty(); }
    // The exports the copy lacks (empty when all are bound), or why it did not load.
    const std::string &unbound() const { return unbound_; }
    std::string folder() const;

#define ACQLINK_TEST_POINTER(name) decltype(&::name) name = nullptr;
    ACQLINK_EXPORT_NAMES(ACQLINK_TEST_POINTER)
#undef ACQLINK_TEST_POINTER

private:
    QTemporaryDir dir_;
    void *handle_ = nullptr;
    std::string unbound_;
};

// Whether the real store and its default pack are built.
bool realStoreBuilt();
