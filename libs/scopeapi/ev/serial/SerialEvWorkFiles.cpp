// The serial-bus tests' per-acquisition work files: one snapshot of all results after every
// evaluated acquisition, and the readers of the detail records, extreme locations and histograms.
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

QString SerialBusEV::WorkFilePath(int acquisition) const
{
    return QStringLiteral("%1EV_%2.tmp").arg(m_workFolder).arg(acquisition);
}
QByteArray SerialBusEV::SerializeWorkFile() const { return {}; }
bool SerialBusEV::WriteAcquisitionWorkFile() { return false; }
bool SerialBusEV::ReadWorkFile(int, std::vector<QList<EV_MEAS_RECORD>> &) const { return false; }
bool SerialBusEV::GetParamRecords(int, int, int, QList<EV_PARAM_RECORD> *) { return false; }
bool SerialBusEV::GetParamIndices(int, int, int *, int *, int *) { return false; }
bool SerialBusEV::ReadAcquisitionRecords(int, QList<int> *, int, QList<double> *, QList<bool> *) { return false; }
