#pragma once
// The instruments the main window works with: the devices that answered the last scan, the
// user's selection among them (list index + 1 per selection entry) and demo mode.

#include "apps/mixscope/services/binding/PA_DEV_MODEL_INFO.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class cDeviceManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxRecords = 32;
    static constexpr int kMaxSelected = 8;
    // The model-table row every scan reads records with.
    static constexpr int kScanRow = 4;

    // Chooses among several answering devices (the multi-device dialog): the positions of the
    // records chosen, in stacking order; false when the user cancelled.
    using DeviceChooser = std::function<bool(const PA_DEV_MODEL_INFO *records, int count, bool stackDetection,
                                             QList<int> *chosen)>;

    cDeviceManager();

    // Counts and reads the devices without asking anything (the start-up scan).
    void silentScan();
    // Rescans; the number of devices to use. Interactive shows the no-instrument warning and,
    // with several devices, lets the chooser pick.
    int scan(bool interactive, bool stackDetection);
    // True when the last scan asked the user to choose among several devices and the user
    // cancelled: its count is then the one demo device a logic-analyser window falls back on.
    bool choiceCancelled() const { return m_fChoiceCancelled; }

    // True when a device of the selection is held by a window already (a slot uses it).
    bool selectionInUse() const;

    bool setPreferredIdentities(const QStringList &ids);
    void clearPreferredIdentities() { strPreferredIds.clear(); }

    // Valid record numbers are 0 to min(iDevCount, 32) - 1; others give 0 / false.
    int deviceIndexOf(int n) const;
    bool identityOf(int n, QString &out) const;
    int findByIdentity(const QString &id) const;
    bool isValidRecord(int n) const;
    // The serial-number text at the start of a record's identity block.
    static QString serialOf(const PA_DEV_MODEL_INFO &info);

    void setDeviceChooser(DeviceChooser chooser) { m_chooser = std::move(chooser); }

    // Written by the start-up worker while the GUI thread waits in the start-up dialog.
    std::atomic<int> iDevCount{0};
    std::atomic<int> iFirstSel{0};
    std::atomic<bool> fDemo{true};
    int iSelCount = 0;
    PA_DEV_MODEL_INFO devInfo[kMaxRecords] = {};
    int iaSelected[kMaxSelected] = {};
    QStringList strPreferredIds;

private:
    // Reads the n listed devices into the records; the number that answered.
    int readDevices(int n);
    void warnNoInstrument();

    DeviceChooser m_chooser;
    bool m_fChoiceCancelled = false;
};
