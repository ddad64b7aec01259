// The decoder catalogue's loader: which of the decoder plug-ins found the oscilloscope offers.
#pragma once

#include <QString>

class LaDecodeInfoLoader
{
public:
    // True when the name is one of the oscilloscope's decoders, without regard to case.
    static bool IsDecodeValidInDSO(const QString &name);
};
