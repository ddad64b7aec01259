/*
 * Measures the timing specs of the settings on each acquisition and gathers the results for the
 * views. SetSettings has to come first, since Analyse adds nothing without settings;
 * ApplyToCtrlPanel puts the same settings on the panel. Analyse parses the spec table, finds
 * channels by label, runs the measuring engine and appends to the result lists. The overview,
 * detail and parameter getters read those lists, and ClearResult empties them while the settings
 * stay.
 */
#include "libs/scopeapi/powerseq/PowerSeqTest.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"
#include "core/measure/LaMeasScopeInput.h"
#include "core/measure/LaMeasThread.h"
#include "libs/scopeapi/powerseq/PowerSeqDetailReport.h"

#include <QColor>
#include <QDateTime>
#include <QStandardItemModel>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <vector>

namespace {

const QString kNoLimit = QStringLiteral("---");

} // namespace

PowerSeqTest::PowerSeqTest() : m_edge(std::make_shared<TrigParam_Edge>()) {}

PowerSeqTest::~PowerSeqTest() = default;

bool PowerSeqTest::SetSettings(const QList<PowerSeqSetting> &settings)
{
    // secondCode is the table's column count. One table that is too narrow refuses the whole list,
    // and the settings held before stay in force.
    for (const PowerSeqSetting &s : settings)
        if (s.firstCode == kPsTimingCheck && s.secondCode < kSpecColumns)
            return false;
    m_settings = settings;
    return true;
}

bool PowerSeqTest::ApplyToCtrlPanel(CtrlPanelParam &param)
{
    // The settings are applied last, to a panel that already holds the trigger set here. Each call
    // hands out the same m_edge object.
    param.iTrigType = 0;
    param.bProtocolTrig = 0;
    param.listTrigType = {0};
    param.listTrigParam = {m_edge};
    PowerSeqSettingStatus status;
    return ApplyPowerSeqSettings(status, m_settings, param);
}

qint32 PowerSeqTest::FindChannelByLabel(const CtrlPanelParam &param, const QString &label)
{
    for (int i = 0; i < param.iChannelCount && i < CtrlPanelParam::kChannels; ++i) {
        const char *name = param.szChannelName[i];
        // strnlen bounds the read in case the name fills its field without a terminating zero. The
        // match is exact and case-sensitive, and the first channel with the label wins: index 2
        // gives 8194.
        const QString text = QString::fromLatin1(name, int(strnlen(name, CtrlPanelParam::kNameSize)));
        if (text == label)
            return kPsChannelIdBase + i;
    }
    return -1;
}

QString PowerSeqTest::FormatSpecLimit(int code, double x)
{
    if ((code >= 256 && code <= 261) || (code >= 277 && code <= 288))
        return FormatTimeValue(x, 3, false);
    // The cast drops any fraction, so a count limit of 3.7 reads "3".
    if (code >= 262 && code <= 266)
        return QString::number(qint64(x));
    if (code == 267) {
        char buffer[64] = {};
        FormatSlewRate(x, buffer, int(sizeof buffer));
        return QString::fromLatin1(buffer);
    }
    if (code >= 268 && code <= 274)
        return PowerSeqDetailReport::VoltageText(x);
    return QString();
}

bool PowerSeqTest::ParseThresholdRule(const QVariant &cell, qint32 &kind, double &value)
{
    if (!cell.isValid())
        return false;
    // The cell is a packed record of 12 bytes: a little-endian int32 kind at byte 0, then the bits
    // of a little-endian double at byte 4. Bytes after these are ignored.
    const QByteArray bytes = cell.toByteArray();
    if (bytes.size() < 12)
        return false;
    kind = qFromLittleEndian<qint32>(bytes.constData());
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + 4);
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

PowerSeqSpecList PowerSeqTest::ParsePowerSeqSpecs(const QList<PowerSeqSetting> &settings)
{
    const PowerSeqSetting *check = nullptr, *rangeStart = nullptr, *rangeEnd = nullptr;
    // When a code occurs more than once, the last setting wins. Range settings without values are
    // passed over, which lets rangeChar read values[0] unchecked.
    for (const PowerSeqSetting &s : settings) {
        if (s.firstCode == kPsTimingCheck)
            check = &s;
        else if (s.firstCode == kPsRangeStart && !s.values.isEmpty())
            rangeStart = &s;
        else if (s.firstCode == kPsRangeEnd && !s.values.isEmpty())
            rangeEnd = &s;
    }
    PowerSeqSpecList specs;
    // The column count divides the cell count below and bounds the cells read in a row, so a
    // narrow table ends here with no specs.
    if (!check || check->secondCode < kSpecColumns)
        return specs;
    auto rangeChar = [](const PowerSeqSetting *s) -> qint32 {
        if (!s)
            return 0;
        const QString t = s->values[0].toString();
        if (t.isEmpty() || t[0].unicode() > 255)
            return 0;
        // Narrowed to a signed byte: "A" gives 65, while a character code of 233 gives -23.
        return qint32(int8_t(uint8_t(t[0].unicode())));
    };
    const qint32 start = rangeChar(rangeStart), end = rangeChar(rangeEnd);
    const int cols = check->secondCode;
    // Cells that do not fill a whole row are left out: 50 cells at 20 columns make 2 rows.
    const int rows = check->values.size() / cols;
    for (int r = 0; r < rows; ++r) {
        auto v = [&](int c) { return check->values[r * cols + c]; };
        bool ok = false;
        const int n = v(4).toInt(&ok);
        // Cell 4 holds the code's row, 0 to 32, in the table of codes. The first bad one ends the
        // parse, so the rows after it are dropped too.
        if (!ok || n < 0 || n > 32)
            break;
        PowerSeqSpec s;
        s.name = v(0).toString();
        s.description = v(1).toString();
        s.labelA = v(2).toString();
        s.labelB = (n >= 4 && n <= 20) ? QString() : v(3).toString();
        s.type = 256 + n;
        // A limit exists when its cell is valid, so a limit of 0 counts as set.
        s.hasMin = v(5).isValid();
        s.minLimit = v(5).toDouble();
        s.hasMax = v(6).isValid();
        s.maxLimit = v(6).toDouble();
        s.minText = s.hasMin ? FormatSpecLimit(s.type, s.minLimit) : kNoLimit;
        s.maxText = s.hasMax ? FormatSpecLimit(s.type, s.maxLimit) : kNoLimit;
        if (ParseThresholdRule(v(7), s.ruleKindA, s.ruleValueA)) {
            s.ruleTextA = v(7).toString();
        } else {
            s.ruleKindA = -1;
            s.ruleValueA = 0;
        }
        if (ParseThresholdRule(v(8), s.ruleKindB, s.ruleValueB)) {
            s.ruleTextB = v(8).toString();
        } else {
            s.ruleKindB = -1;
            s.ruleValueB = 0;
        }
        s.edgeIndexA = v(9).isValid() ? v(9).toInt() : 0;
        s.edgeIndexB = v(10).isValid() ? v(10).toInt() : 0;
        s.rangeStart = start;
        s.rangeEnd = end;
        specs.append(s);
    }
    return specs;
}

bool PowerSeqTest::Analyse(WAVE_DATA *wave, CtrlPanelParam *param, QString, int *, const std::atomic<bool> *)
{
    // Missing settings or waveform data count as success and leave the results as they are.
    if (m_settings.isEmpty() || !wave || !wave->dataPresent)
        return true;
    const CtrlPanelParam none;
    const CtrlPanelParam &ctrl = param ? *param : none;
    PowerSeqSpecList specs = ParsePowerSeqSpecs(m_settings);
    const int n = specs.size();
    // Sized once and not resized later, because the engine gets a raw pointer to the elements and
    // the results are read back from them.
    std::vector<LA_RUNTIME_MEAS_VAR> items(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const PowerSeqSpec &s = specs[i];
        LA_RUNTIME_MEAS_VAR &m = items[size_t(i)];
        m.Reset();
        m.chA = FindChannelByLabel(ctrl, s.labelA);
        m.chB = FindChannelByLabel(ctrl, s.labelB);
        m.type = s.type;
        m.start = 0;
        m.end = ~uint64_t(0);
        m.row = i;
        if (s.ruleKindA != -1) {
            m.thresModeA = s.ruleKindA;
            m.thresA1 = m.thresA2 = s.ruleValueA;
        }
        if (s.ruleKindB != -1) {
            m.thresModeB = s.ruleKindB;
            m.thresB1 = m.thresB2 = s.ruleValueB;
        }
        m.edgeA = s.edgeIndexA;
        m.edgeB = s.edgeIndexB;
    }
    LaMeasScopeInput input;
    input.Build(*wave);
    {
        // The engine needs its input, records and minimum level time before it runs. It is
        // destroyed at the end of this block; input lives on, as its sample periods are used
        // below.
        auto engine = std::make_unique<LaMeasThread>();
        input.BindTo(*engine);
        engine->SetRecords(items.empty() ? nullptr : items.data(), n);
        engine->SetMinLevelTime(kMinPulsePs);
        // Measured in this thread: the core calls Analyse on its own acquisition thread.
        engine->RunInCallingThread();
    }
    QString failedText;
    bool anyFail = false;
    for (int i = 0; i < n; ++i) {
        PowerSeqSpec &s = specs[i];
        const LA_RUNTIME_MEAS_VAR &m = items[size_t(i)];
        s.measured = m.valid != 0;
        int outcome = 0;
        if (s.hasMin || s.hasMax) {
            // Limits are exclusive: with a minimum of 5, a value of 5 fails. failed is set even
            // when nothing was measured, so readers check measured first; outcome then stays 0 and
            // neither count changes.
            const bool pass = (!s.hasMin || m.value > s.minLimit) && (!s.hasMax || s.maxLimit > m.value);
            s.failed = !pass;
            if (s.measured) {
                outcome = pass ? 1 : 2;
                if (!pass) {
                    if (!failedText.isEmpty())
                        failedText += QLatin1Char(',');
                    failedText += s.name;
                    anyFail = true;
                }
            }
        }
        s.valueText = m.textMin;
        s.value = m.value;
        s.ruleTextA = m.textLevelA;
        s.ruleTextB = m.textLevelB;
        s.channelA = m.chA;
        s.channelB = m.chB;
        s.level1 = m.levelA;
        s.level2 = m.levelB;
        const bool analogA = s.channelA >= kPsChannelIdBase;
        const int chIndex = s.channelA - kPsChannelIdBase;
        if (s.measured) {
            // The engine marks in picoseconds; the waveform view places analog marks by sample.
            const size_t a = size_t(chIndex);
            // With a 500 ps period, a mark at 2000000 ps becomes sample 4000. Without a known
            // analog period the marks stay in picoseconds, and the test for P > 0 also prevents a
            // division by zero.
            const int64_t P = analogA && a < input.Analog().size() ? input.Analog()[a].samplePeriodPs : 0;
            s.position1 = P > 0 ? qint64(m.markA / uint64_t(P)) : qint64(m.markA);
            s.position2 = P > 0 ? qint64(m.markB / uint64_t(P)) : qint64(m.markB);
        } else if (!analogA) {
            s.position1 = s.position2 = 0;
        } else {
            // An unmeasured spec on an analog channel gets marks at one and three quarters of the
            // waveform: length 1000 gives 250 and 750. Without a view both are 0.
            std::unique_ptr<WaveBase> view(wave->CreateWave(chIndex));
            const qint64 len = view ? view->GetLength() : 0;
            s.position1 = len / 4;
            s.position2 = len / 4 + len / 2;
        }
        // Counts are kept by row, not by name: the first acquisition appends the entries and later
        // ones add to them. The spec table therefore has to keep its order until ClearResult.
        if (i < m_specCounts.size()) {
            m_specCounts[i].pass += outcome == 1 ? 1 : 0;
            m_specCounts[i].fail += outcome == 2 ? 1 : 0;
        } else {
            m_specCounts.append({s.name, outcome == 1 ? 1 : 0, outcome == 2 ? 1 : 0});
        }
    }
    // Each run adds one entry to both lists, so they share an index. The result is 2 only after a
    // measured spec missed its limits, and 1 otherwise, even if nothing was measured.
    m_acquisitions.append(specs);
    m_overview.append({QDateTime::currentMSecsSinceEpoch(), anyFail ? 2 : 1, failedText});
    ++m_testCount;
    if (anyFail)
        ++m_failCount;
    return true;
}

QStandardItemModel *PowerSeqTest::GetOverviewModel(int flavour)
{
    // The model has no parent, so the caller has to delete it. Its three columns exist from the
    // start because setHeaderData refuses a section the model lacks.
    auto *model = new QStandardItemModel(0, 3);
    auto cell = [](const QString &text, const QColor &background = QColor()) {
        auto *item = new QStandardItem;
        item->setData(text, Qt::EditRole);
        if (background.isValid())
            item->setData(background, Qt::BackgroundRole);
        return item;
    };
    if (flavour == 0) {
        model->setHeaderData(0, Qt::Horizontal, tr("Time"), Qt::EditRole);
        model->setHeaderData(1, Qt::Horizontal, tr("Result"), Qt::EditRole);
        model->setHeaderData(2, Qt::Horizontal, tr("Error Spec."), Qt::EditRole);
        for (int r = 0; r < m_overview.size(); ++r) {
            const PowerSeqOverviewRecord &o = m_overview[r];
            const QDateTime t = QDateTime::fromMSecsSinceEpoch(o.time);
            // Only the first row shows the date. UserRole keeps the full milliseconds for code
            // that needs the exact time.
            QStandardItem *time =
                cell(t.toString(r == 0 ? QStringLiteral("hh:mm:ss.zzz (yyyy-MM-dd)") : QStringLiteral("hh:mm:ss.zzz")));
            time->setData(o.time, Qt::UserRole);
            QStandardItem *result = o.result == 1   ? cell(QStringLiteral("Pass"), QColor(Qt::green))
                                    : o.result == 2 ? cell(QStringLiteral("Fail"), QColor(Qt::red))
                                                    : cell(kNoLimit, QColor(Qt::lightGray));
            model->appendRow({time, result, cell(o.failedSpecs)});
        }
    } else {
        model->setHeaderData(0, Qt::Horizontal, tr("Spec."), Qt::EditRole);
        model->setHeaderData(1, Qt::Horizontal, tr("Pass Count"), Qt::EditRole);
        model->setHeaderData(2, Qt::Horizontal, tr("Fail Count"), Qt::EditRole);
        for (const PowerSeqSpecCount &c : m_specCounts)
            model->appendRow({cell(c.name), cell(QString::number(c.pass), QColor(Qt::green)),
                              cell(QString::number(c.fail), QColor(Qt::red))});
    }
    return model;
}

QAbstractItemModel *PowerSeqTest::GetDetailModel(int acquisition)
{
    // -1 asks for the latest acquisition. With no results it stays -1, fails the range test and
    // yields a blank model, so the caller still gets an object.
    if (acquisition == -1)
        acquisition = m_acquisitions.size() - 1;
    if (acquisition < 0 || acquisition >= m_acquisitions.size())
        return new QStandardItemModel(1, 3);
    return new PowerSeqDetailReport(&m_acquisitions[acquisition], acquisition);
}

bool PowerSeqTest::GetParamRecords(int acquisition, int, int spec, QList<EV_PARAM_RECORD> *out)
{
    if (!out || acquisition < 0 || acquisition >= m_acquisitions.size() || spec < 0 ||
        spec >= m_acquisitions[acquisition].size())
        return false;
    const PowerSeqSpec &s = m_acquisitions[acquisition][spec];
    EV_PARAM_RECORD r;
    r.channelA = s.channelA - kPsChannelIdBase;
    r.channelB = s.channelB - kPsChannelIdBase;
    r.position1 = double(s.position1);
    r.position2 = double(s.position2);
    r.level1 = s.level1;
    r.level2 = s.level2;
    r.zero = 0;
    r.valid = s.measured ? 1 : 0;
    // A spec without limits counts as passed; pass carries no verdict while valid is 0.
    r.pass = s.failed ? 0 : 1;
    out->append(r);
    return true;
}

bool PowerSeqTest::ClearResult()
{
    // With m_specCounts empty, the next Analyse appends fresh entries, as a changed spec table
    // requires.
    m_overview.clear();
    m_specCounts.clear();
    m_acquisitions.clear();
    m_testCount = 0;
    m_failCount = 0;
    return true;
}
