// The SMBus test's result tables.
#include "libs/scopeapi/ev/serial/smbus/SmbusEv.h"

#include <QStandardItemModel>

QStandardItemModel *SMBUS_EV::GetOverviewModel() { return new QStandardItemModel(0, 10); }

QStandardItemModel *SMBUS_EV::GetDetailModel(int) { return new QStandardItemModel(0, 12); }
