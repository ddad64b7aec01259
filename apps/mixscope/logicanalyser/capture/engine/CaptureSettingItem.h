#pragma once
// One capture setting of a timing-check configuration as the timing-check report hands it to
// the capture controller: what it sets, and its values in rows of `columns`.

#include <QList>
#include <QVariant>

#include <cstdint>

struct CaptureSettingItem
{
    int32_t iItemType = 0;
    int32_t iColumns = 0;
    QList<QVariant> values;
};
