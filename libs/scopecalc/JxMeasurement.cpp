/*
 * Holds the caller's side of the measurement worker: its construction and shutdown, the wake-up,
 * and the building of its input records. BuildMeasSettings adds or replaces one entry in a
 * settings record that the caller owns, keeping the state list and the entry list in step.
 * Reference points take a separate path: AddWfmRefPoint queues them and BuildWfmRefPoint packs the
 * whole queue into one byte array in m_blobs.
 */
#include "libs/scopecalc/scopecalc.h"

#include <QDataStream>
#include <QIODevice>

const QString JxMeasurement::pMeasureName[28] = {
    "Frequency", "Period", "VMax", "VMin", "VHigh", "VLow", "Vp-p", "VAmplitude", "VMid", "VMean",
    "Vrms", "High Duty", "Low Duty", "High Period", "Low Period", "Rise Time", "Fall Time", "+Overshoot",
    "-Overshoot", "Cycle Vrms", "Cycle VMean", "Delay", "Rise Preshoot", "Fall Preshoot", "Phase", "Edge Count",
    "Pulse High Count", "Pulse Low Count"};

const QString JxMeasurement::pMeasureHeader[8] = {"Type",    "Current", "Average",      "Minimum",
                                                  "Maximum", "STD",     "Ref. Counter", "Acq. Counter"};

// Only stores the callbacks and copies the header texts; no callback is called here.
JxMeasurement::JxMeasurement(GetCtrlParamFn getCtrlParam, StatusFn status, GetWaveDataFn getWaveData,
                             ClearStatsRequestFn clearStatsRequest, GetMeasSettingsFn getMeasSettings,
                             GetEnvPropertyFn getEnvProperty, GetResultBytesFn getResultBytes)
    : m_getCtrlParam(getCtrlParam), m_status(status), m_getWaveData(getWaveData),
      m_clearStatsRequest(clearStatsRequest), m_getMeasSettings(getMeasSettings), m_getEnvProperty(getEnvProperty),
      m_getResultBytes(getResultBytes)
{
    for (const QString &header : pMeasureHeader)
        m_headers.append(header);
}

JxMeasurement::~JxMeasurement()
{
    // The owner stops the loop first; should it not have, the loop must not outlive the object.
    if (IsRunning())
        Stop(true);
    // Deleted only after the loop has been stopped above, since the list owns these objects and
    // frees them here.
    deleteMeasurements();
    clearLevelJobs();
}

void JxMeasurement::deleteMeasurements()
{
    qDeleteAll(m_measList);
    // qDeleteAll frees the objects but leaves their pointers in the list, so the list must be
    // emptied as well.
    m_measList.clear();
}

void JxMeasurement::SetStartCal()
{
    // The idle flag is cleared before the wake-up, so a loop that wakes finds it already down.
    setFlag(kIdle, false);
    Wakeup();
}

void JxMeasurement::Wakeup() { m_wake.Wake(); }

// Writes one measurement entry at index. With two entries present, index 2 appends, index 0 or 1
// overwrites, and index 3 is refused. Both lists are checked before anything is written, so a
// false return leaves the settings unchanged. The unnamed int64_t argument is ignored.
bool JxMeasurement::BuildMeasSettings(MEAS_SETTINGS *settings, int index, QString name, int type, bool twoSources,
                                      int source1, double high1, double low1, double middle1, int highMode1,
                                      int lowMode1, int middleMode1, int edge1, int source2, double high2,
                                      double low2, double middle2, int highMode2, int lowMode2, int middleMode2,
                                      int edge2, int64_t rangeStart, int64_t rangeEnd, int64_t, int direction,
                                      int64_t edgePassCount)
{
    // An index past the entry count would write beyond the list: refused, nothing written.
    if (!settings || index < 0 || index > settings->listMeasState.size())
        return false;
    if (index == settings->listMeasState.size()) {
        // The two lists go together; an entry list shorter than the states would leave [index] unwritten.
        if (settings->listMeasItem.size() != index)
            return false;
        // An appended entry gets state 1 and an overwritten one state 3, whatever its state was
        // before.
        settings->listMeasState.append(1);
        settings->listMeasItem.append(_OneMeasureSettings());
    } else {
        if (index >= settings->listMeasItem.size())
            return false;
        settings->listMeasState[index] = 3;
    }
    _OneMeasureSettings &e = settings->listMeasItem[index];
    e.name = name;
    e.flag0 = false;
    e.usePosition = false;
    e.position = 0;
    e.rangeStart = rangeStart;
    e.rangeEnd = rangeEnd;
    // The pass count is stored in 32 bits, so the caller must keep it within that range.
    e.edgePassCount = int32_t(edgePassCount);
    e.source1 = source1;
    e.type = type;
    e.twoSources = twoSources;
    e.source2 = source2;
    e.direction = direction;
    // Levels and their modes in the order high, low, middle.
    auto put = [](auto *to, auto high, auto low, auto middle) {
        to[0] = high;
        to[1] = low;
        to[2] = middle;
    };
    put(e.levels1, high1, low1, middle1);
    put(e.levelModes1, highMode1, lowMode1, middleMode1);
    e.edge1 = edge1;
    put(e.levels2, high2, low2, middle2);
    put(e.levelModes2, highMode2, lowMode2, middleMode2);
    e.edge2 = edge2;
    return true;
}

// Queues one point. Without flush it stays pending, so a caller can add several points and flush
// with the last one to get them all in one blob.
bool JxMeasurement::AddWfmRefPoint(int channel1, int channel2, double x1, double x2, double y1, double y2, int kind,
                                   bool flag, int style, bool flush)
{
    WfmRefPoint p;
    p.channel1 = channel1;
    p.channel2 = channel2;
    p.x1 = x1;
    p.x2 = x2;
    p.y1 = y1;
    p.y2 = y2;
    p.kind = kind;
    p.flag = flag ? 1 : 0;
    // Only the low eight bits of style are kept: 257 is stored as 1.
    p.style = uint8_t(style);
    m_pendingPoints.append(p);
    return flush ? BuildWfmRefPoint() : true;
}

// Packs the pending points into a blob and empties the queue. The blob starts with a 32-bit count,
// in QDataStream's default big-endian order. An empty queue still appends a blob, holding just the
// count 0.
bool JxMeasurement::BuildWfmRefPoint()
{
    QByteArray blob;
    QDataStream s(&blob, QIODevice::WriteOnly);
    s << qint32(m_pendingPoints.size());
    // The field order and widths are the blob's format, so a reader must match them exactly. Flag,
    // style and two zero bytes fill the four bytes after kind.
    for (const WfmRefPoint &p : m_pendingPoints)
        s << qint32(p.channel1) << qint32(p.channel2) << p.x1 << p.x2 << p.y1 << p.y2 << qint32(p.kind)
          << qint8(p.flag) << qint8(p.style) << qint8(0) << qint8(0);
    m_pendingPoints.clear();
    m_blobs.append(blob);
    return true;
}
