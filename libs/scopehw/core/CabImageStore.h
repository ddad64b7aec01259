// The FPGA image pack "ZD5TFwPack.bin": indexed once when the USB binding is made, then asked
// for one entry's uncompressed payload by name.
#pragma once

#include "libs/scopehw/core/CabNames.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace scopehw {

class CabImageStore
{
public:
    // Reads the directory; a missing or unreadable pack leaves it empty.
    explicit CabImageStore(const QString &fileName);

    // The payload of the first entry whose name matches; empty when none matches, the pack cannot
    // be read now, the entry's place or stated size does not fit the file, or it does not inflate.
    QByteArray Lookup(const QString &name) const;

    int entryCount() const { return static_cast<int>(records_.size()); }

private:
    QString fileName_;
    std::vector<CabDirRecord> records_;
};

} // namespace scopehw
