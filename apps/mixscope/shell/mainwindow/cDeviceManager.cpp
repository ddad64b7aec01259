#include "apps/mixscope/shell/mainwindow/cDeviceManager.h"

#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "core/seams/ModalDialogs.h"

#include <QMessageBox>

#include <algorithm>
#include <cstring>

cDeviceManager::cDeviceManager() = default;

QString cDeviceManager::serialOf(const PA_DEV_MODEL_INFO &info)
{
    return QString::fromLatin1(info.identity, static_cast<int>(strnlen(info.identity, sizeof info.identity)));
}

int cDeviceManager::readDevices(int n)
{
    std::memset(iaSelected, 0, sizeof iaSelected);
    int answered = 0;
    for (int i = 0; i < n && answered < kMaxRecords; ++i) {
        PA_DEV_MODEL_INFO info = {};
        if (!AnalyserPort::readDeviceInfo(i, info, kScanRow))
            continue;
        devInfo[answered] = info;
        if (answered < kMaxSelected)
            iaSelected[answered] = i + 1;
        ++answered;
    }
    return answered;
}

void cDeviceManager::silentScan()
{
    iDevCount = 1;
    std::memset(iaSelected, 0, sizeof iaSelected);
    const int n = AnalyserPort::countDevices();
    if (n <= 0) {
        fDemo = true;
        iSelCount = 0;
        return;
    }
    fDemo = false;
    iSelCount = readDevices(n);
    if (iSelCount != 0)
        iDevCount = iSelCount;
}

void cDeviceManager::warnNoInstrument()
{
    QMessageBox box(QMessageBox::Warning, tr("Warning"),
                    tr("Instrument not found, this program will continue in DEMO mode!"), QMessageBox::Ok);
    modalDialogs().execMessageBox(box);
}

int cDeviceManager::scan(bool interactive, bool stackDetection)
{
    const int n = AnalyserPort::countDevices();
    iDevCount = 1;
    m_fChoiceCancelled = false;
    std::memset(iaSelected, 0, sizeof iaSelected);
    if (n <= 0) {
        fDemo = true;
        if (interactive)
            warnNoInstrument();
        iSelCount = 0;
        return iDevCount;
    }
    fDemo = false;
    const int j = readDevices(n);
    iSelCount = std::min(j, kMaxSelected);
    if (j == 0) {
        if (interactive)
            warnNoInstrument();
        return iDevCount;
    }
    if (j == 1 || !interactive) {
        iDevCount = j;
        return j;
    }
    iDevCount = j;
    std::memset(iaSelected, 0, sizeof iaSelected);
    iSelCount = 0;
    auto select = [this](int record) {
        if (iSelCount < kMaxSelected)
            iaSelected[iSelCount++] = devInfo[record].deviceIndex + 1;
    };
    if (strPreferredIds.isEmpty()) {
        QList<int> chosen;
        if (!m_chooser || !m_chooser(devInfo, j, stackDetection, &chosen)) {
            // A cancelled choice selects nothing: a new logic-analyser window takes the demo path.
            m_fChoiceCancelled = true;
            return 1;
        }
        for (int k : chosen)
            if (k >= 0 && k < j)
                select(k);
    } else {
        for (const QString &id : strPreferredIds) {
            const int g = findByIdentity(id);
            if (g >= 0)
                select(g);
        }
    }
    return iSelCount;
}

bool cDeviceManager::selectionInUse() const
{
    if (fDemo)
        return false;
    for (int i = 0; i < iSelCount && i < kMaxSelected; ++i)
        if (iaSelected[i] > 0 && AnalyserPort::paIsDevUsed(iaSelected[i] - 1))
            return true;
    return false;
}

bool cDeviceManager::setPreferredIdentities(const QStringList &ids)
{
    const int n = AnalyserPort::countDevices();
    if (n < 1)
        return false;
    fDemo = false;
    QStringList found;
    QString firstFree;
    for (int i = 0; i < n; ++i) {
        PA_DEV_MODEL_INFO info = {};
        if (!AnalyserPort::readDeviceInfo(i, info, kScanRow))
            continue;
        if (ids.size() >= 2 && info.capability == 0)
            continue;
        found.append(serialOf(info));
        if (firstFree.isNull() && !AnalyserPort::paIsDevUsed(info.deviceIndex))
            firstFree = found.last();
    }
    if (ids.isEmpty()) {
        // No serial asked for: an analyser no window holds, as one cannot serve two windows.
        const QString id = !firstFree.isNull() ? firstFree : found.value(0);
        strPreferredIds = found.isEmpty() ? QStringList() : QStringList{id};
        return true;
    }
    for (const QString &id : ids)
        if (!found.contains(id))
            return false;
    strPreferredIds = ids;
    return true;
}

bool cDeviceManager::isValidRecord(int n) const
{
    return n >= 0 && n < std::min<int>(iDevCount, kMaxRecords);
}

int cDeviceManager::deviceIndexOf(int n) const
{
    return isValidRecord(n) ? devInfo[n].deviceIndex : 0;
}

bool cDeviceManager::identityOf(int n, QString &out) const
{
    if (!isValidRecord(n))
        return false;
    out = serialOf(devInfo[n]);
    return true;
}

int cDeviceManager::findByIdentity(const QString &id) const
{
    const int count = std::min<int>(iDevCount, kMaxRecords);
    for (int n = 0; n < count; ++n)
        if (serialOf(devInfo[n]) == id)
            return n;
    return -1;
}
