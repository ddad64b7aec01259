#pragma once
// The label list of the logic-analyser trigger dialogs: one row per channel, bus or decode label
// of the waveform view, with its channels and its condition at one trigger level. A channel row
// takes one of the six channel conditions, a bus or decode row a value pattern with don't-care
// digits. The model edits its own copy of the dialog's LaTrigRecord; the dialog copies the level
// back when it needs it.

#include "common/triggers/LaTrigRecord.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QString>

#include <vector>

class LaLabelSource;

struct LabelRow
{
    int kind = 0;                     // 0 channel, 1 bus, 2 decode label
    const int32_t *channels = nullptr; // borrowed from the label source
    int channelCount = 0;
    QString name;
};

class LaLabelModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Roles {
        KindRole = Qt::UserRole + 1,
        ValueTextRole = Qt::UserRole + 2,
        ConditionIconsRole = Qt::UserRole + 3,
    };
    // Value patterns hold at most this many channels; wider labels show and take no value.
    static constexpr int kMaxPatternChannels = 64;

    // channelOffset: channel numbers are lowered by 4 before they index a mask (the dialogs whose
    // first four buttons stand for something else).
    LaLabelModel(LaLabelSource *labels, const jx::triggers::LaTrigRecord *record, int level, bool channelOffset,
                 QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void LoadTrigRecord(const jx::triggers::LaTrigRecord *record);
    void ResetTrigRecord();
    // Copies the four masks of the model's level into record; the rest of record stays.
    void CopyLevelOut(jx::triggers::LaTrigRecord *record) const;

    const jx::triggers::LaTrigRecord &Record() const { return m_record; }
    int Level() const { return m_nLevel; }
    const LabelRow &Row(int row) const { return m_rows[size_t(row)]; }

    QString ChannelText(const LabelRow &row) const;
    QString ValueText(const LabelRow &row) const;
    QPixmap ConditionStrip(const LabelRow &row) const;
    static QString SyntaxToolTip();

private:
    // The mask index of a channel after the offset, or -1 when it indexes no mask.
    int MaskChannel(int channel) const;
    int ConditionOf(int maskChannel) const;
    bool ApplyValueText(const LabelRow &row, const QString &text);

    jx::triggers::LaTrigRecord m_record;
    std::vector<LabelRow> m_rows;
    int m_nLevel;
    bool m_bChannelOffset;
};
