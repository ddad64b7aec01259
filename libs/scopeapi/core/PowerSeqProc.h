// The power-sequence test (operation mode 2): the core owns at most one; its acquisition thread
// calls ApplyToCtrlPanel before arming and Analyse after each acquisition, the PS_ exports the
// rest. The test class fills this interface.
#pragma once

#include "common/scope/ev/PowerSeqSettings.h"
#include "libs/scopeapi/ev/VirtualEV.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVariant>

class CtrlPanelParam;
class QAbstractItemModel;
class QStandardItemModel;
struct WAVE_DATA;

class PowerSeqProc : public QObject
{
    Q_OBJECT
public:
    PowerSeqProc() : QObject(nullptr) {}
    ~PowerSeqProc() override;

    virtual bool SetSettings(const QList<PowerSeqSetting> &settings) = 0;
    virtual bool ApplyToCtrlPanel(CtrlPanelParam &param) = 0;
    // stop: the core's stop request, raised from another thread.
    virtual bool Analyse(WAVE_DATA *wave, CtrlPanelParam *param, QString workFolder, int *progress,
                         const std::atomic<bool> *stop) = 0;
    virtual qint32 GetTestCount() = 0;
    virtual qint32 GetTestFailCount() = 0;
    virtual QStandardItemModel *GetOverviewModel(int flavour) = 0;   // the caller's
    virtual QAbstractItemModel *GetDetailModel(int acquisition) = 0; // -1 the last; the caller's
    virtual bool GetParamRecords(int acquisition, int secondIndex, int spec, QList<EV_PARAM_RECORD> *out) = 0;
    virtual bool GetParamIndices(int which, int row, int *acquisition, int *packet, int *occurrence) = 0;
    virtual bool SaveHtmlReport(QString path) = 0;
    virtual QByteArray SaveToMEVFile() = 0;
    virtual bool LoadFromMEVFile(QByteArray blob) = 0;
    virtual bool ClearResult() = 0;
    virtual bool ReservedA() { return false; }
    virtual int ReservedB() { return 0; }
};
