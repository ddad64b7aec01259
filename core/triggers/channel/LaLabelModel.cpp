/*
 * Presents trigger labels as table rows and edits one level of a private LaTrigRecord copy through
 * them. Texts and icons are worked out from the masks whenever data() is asked, so no cell
 * contents are cached. setData changes the masks, either by condition code or by typed pattern,
 * and then has the views read again. MaskChannel stands between label channels and mask bits on
 * both paths. The owner gets the result only by calling CopyLevelOut.
 */
#include "core/triggers/channel/LaLabelModel.h"

#include "core/format/DataValueFormat.h"
#include "core/triggers/channel/LaLabelSource.h"
#include "core/triggers/channel/LaTrigButton.h"

#include "common/triggers/BitPattern.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

using namespace jx::triggers;

LaLabelModel::LaLabelModel(LaLabelSource *labels, const LaTrigRecord *record, int level, bool channelOffset,
                           QObject *parent)
    : QAbstractTableModel(parent), m_nLevel(std::clamp(level, 0, kTrigLevelCount - 1)), m_bChannelOffset(channelOffset)
{
    // Without a record the model starts from all-zero masks, which ConditionOf reads as don't
    // care.
    std::memset(&m_record, 0, sizeof m_record);
    if (record)
        std::memcpy(&m_record, record, sizeof m_record);
    const int count = labels ? labels->GetLabelCount() : 0;
    for (int i = 0; i < count; ++i) {
        const LaLabelSource::Label label = labels->GetTriggerLabel(i);
        // Skipped labels leave no gap: if label 1 is dropped, label 2 becomes row 1, so a row
        // number is not a label index.
        if (label.kind < 0 || label.kind > 2)
            continue;
        LabelRow row;
        row.kind = label.kind;
        row.name = label.name;
        if (label.channels && label.channelCount > 0) {
            // Only the pointer is kept, so the source's channel array must stay alive and in place
            // as long as the model uses it.
            row.channels = label.channels;
            row.channelCount = label.channelCount;
        }
        m_rows.push_back(row);
    }
}

int LaLabelModel::rowCount(const QModelIndex &) const { return int(m_rows.size()); }

int LaLabelModel::columnCount(const QModelIndex &) const { return 3; }

QVariant LaLabelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0: return tr("Label");
    case 1: return tr("Channel");
    case 2: return tr("Value");
    default: return {};
    }
}

QString LaLabelModel::SyntaxToolTip()
{
    return tr("Syntax:\r\n\tnnh for Hexadecimal.\r\n\tnno for Octal.\r\n\tnnb for Binary.\r\n\tnn  for Decimal.\r\n"
              "\t'a'  for ASCII.\r\nType X for don't care in Hexadecimal and Binary formats.");
}

QVariant LaLabelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LabelRow &row = Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return row.name;
        if (index.column() == 1)
            return ChannelText(row);
        // The value column has no display text. Its contents are offered through ValueTextRole and
        // ConditionIconsRole instead.
        return {};
    case Qt::ToolTipRole:
        if (index.column() == 2 && (row.kind == 1 || row.kind == 2))
            return SyntaxToolTip();
        return {};
    case KindRole: return row.kind;
    case ValueTextRole: return ValueText(row);
    case ConditionIconsRole: return ConditionStrip(row);
    default: return {};
    }
}

Qt::ItemFlags LaLabelModel::flags(const QModelIndex &index) const
{
    if (index.isValid() && index.column() == 2 && index.row() < rowCount())
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int LaLabelModel::MaskChannel(int channel) const
{
    // With the offset, channel 4 uses mask bit 0, and channels 0 to 3 turn negative and yield -1.
    if (m_bChannelOffset)
        channel -= 4;
    // The masks hold channels 0-127; anything beyond takes no part in the trigger.
    return channel >= 0 && channel < kTrigChannelCount ? channel : -1;
}

int LaLabelModel::ConditionOf(int c) const
{
    // Edges are tested before care and value, so an edge bit hides any level stored for the same
    // channel.
    const bool rise = MaskBit(m_record.levelRise[m_nLevel], c), fall = MaskBit(m_record.levelFall[m_nLevel], c);
    if (rise && fall)
        return kLevelEither;
    if (rise)
        return kLevelRising;
    if (fall)
        return kLevelFalling;
    if (!MaskBit(m_record.levelCare[m_nLevel], c))
        return kLevelAny;
    return MaskBit(m_record.levelValue[m_nLevel], c) ? kLevelHigh : kLevelLow;
}

QString LaLabelModel::ChannelText(const LabelRow &row) const
{
    const int n = row.channelCount;
    if (n <= 0)
        return {};
    const int32_t *ch = row.channels;
    if (n == 1)
        return ChannelNumberText(ch[0]);
    // The direction comes from the two ends, then each neighbour must differ by exactly one step.
    // Channels 0,1,2,3 become a range written last to first, 3:0; channels 3,5,7 fail the test and
    // are listed as 7,5,3.
    const int step = ch[n - 1] >= ch[0] ? 1 : -1;
    bool run = true;
    for (int i = 1; i < n && run; ++i)
        run = ch[i] == ch[i - 1] + step;
    if (run)
        return QStringLiteral("%1:%2").arg(ChannelNumberText(ch[n - 1]), ChannelNumberText(ch[0]));
    QStringList names;
    for (int i = n - 1; i >= 0; --i)
        names << ChannelNumberText(ch[i]);
    return names.join(QLatin1Char(','));
}

QString LaLabelModel::ValueText(const LabelRow &row) const
{
    const int w = row.channelCount;
    if (w <= 0 || w > kMaxPatternChannels)
        return {};
    uint64_t care = 0, value = 0;
    int p = 0;
    for (int i = 0; i < w; ++i) {
        const int c = MaskChannel(row.channels[i]);
        if (c < 0)
            continue;
        if (MaskBit(m_record.levelCare[m_nLevel], c))
            care |= uint64_t(1) << p;
        if (MaskBit(m_record.levelValue[m_nLevel], c))
            value |= uint64_t(1) << p;
        ++p;
    }
    BitPattern pattern;
    pattern.length = w;
    for (int i = 0; i < w; ++i) {
        // Text runs from the highest bit down, so the label's first channel is the last character.
        // With four channels, i = 0 reads bit 3.
        const int bit = w - 1 - i;
        pattern.characters[i] = !((care >> bit) & 1u) ? 'X' : ((value >> bit) & 1u) ? '1' : '0';
    }
    char text[BitPattern::kMaxLength + 2] = {};
    pattern.toText(text, 16);
    return QString::fromLatin1(text);
}

QPixmap LaLabelModel::ConditionStrip(const LabelRow &row) const
{
    // A label without channels still gets a 12-pixel strip, since a pixmap of zero width is null
    // and cannot be painted on.
    QPixmap strip(12 * std::max(1, row.channelCount), 16);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < row.channelCount; ++i) {
        const int c = MaskChannel(row.channels[i]);
        if (c >= 0)
            p.drawPixmap(12 * i, 0, ChannelConditionIcon(ConditionOf(c)));
    }
    return strip;
}

bool LaLabelModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    const LabelRow &row = Row(index.row());
    // Kind 0 takes a condition code for the label's first channel; the other kinds take a pattern
    // text for all their channels.
    if (row.kind == 0) {
        const int code = value.toInt();
        const int c = row.channelCount > 0 ? MaskChannel(row.channels[0]) : -1;
        if (c < 0 || code < kLevelLow || code > kLevelEither)
            return false;
        // At most one channel of a level carries an edge.
        if (code >= kLevelRising)
            m_record.levelRise[m_nLevel] = m_record.levelFall[m_nLevel] = ChannelMask128{0, 0};
        // This has to follow the clearing above, which would otherwise wipe the new edge as well.
        SetLevelCondition(m_record, m_nLevel, c, code);
    } else if (!ApplyValueText(row, value.toString())) {
        return false;
    }
    // The whole table is refreshed because labels can share channels, and choosing an edge may
    // have cleared one in another row.
    emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
    return true;
}

bool LaLabelModel::ApplyValueText(const LabelRow &row, const QString &text)
{
    const int w = row.channelCount;
    if (w <= 0 || w > kMaxPatternChannels)
        return false;
    BitPattern pattern;
    pattern.length = w;
    // A text the parser refuses leaves the pattern all don't-care.
    pattern.fromText(text.toLatin1().constData());
    uint64_t value = 0, care = 0;
    // The first character ends up in the highest bit. "10X1" gives value 1001 and care 1101, so in
    // the next loop channel 0 of the label is high, 1 is don't care, 2 is low and 3 is high.
    for (int i = 0; i < w; ++i) {
        const char ch = pattern.characters[i];
        value = (value << 1) | (ch == '1' ? 1u : 0u);
        care = (care << 1) | (ch != 'X' ? 1u : 0u);
    }
    for (int j = 0; j < w; ++j) {
        const int c = MaskChannel(row.channels[j]);
        if (c < 0)
            continue;
        SetMaskBit(m_record.levelValue[m_nLevel], c, int((value >> j) & 1u));
        SetMaskBit(m_record.levelCare[m_nLevel], c, int((care >> j) & 1u));
        // A typed level replaces the edges of a multi-channel label. ConditionOf looks at edges
        // first, so bits left here would hide the new value.
        if (w > 1) {
            SetMaskBit(m_record.levelRise[m_nLevel], c, 0);
            SetMaskBit(m_record.levelFall[m_nLevel], c, 0);
        }
    }
    // Refused text also ends here: its all-X pattern has cleared the care bits, and the edit
    // counts as accepted.
    return true;
}

void LaLabelModel::LoadTrigRecord(const LaTrigRecord *record)
{
    emit layoutAboutToBeChanged();
    // A null record keeps the current masks, though the views are still told to lay out again.
    if (record)
        std::memcpy(&m_record, record, sizeof m_record);
    emit layoutChanged();
}

void LaLabelModel::ResetTrigRecord()
{
    emit layoutAboutToBeChanged();
    ResetLaTrigRecord(m_record);
    emit layoutChanged();
}

void LaLabelModel::CopyLevelOut(LaTrigRecord *record) const
{
    if (!record)
        return;
    // Only this model's level is written, so models for different levels can fill the same record
    // one after another.
    record->levelValue[m_nLevel] = m_record.levelValue[m_nLevel];
    record->levelCare[m_nLevel] = m_record.levelCare[m_nLevel];
    record->levelRise[m_nLevel] = m_record.levelRise[m_nLevel];
    record->levelFall[m_nLevel] = m_record.levelFall[m_nLevel];
}
