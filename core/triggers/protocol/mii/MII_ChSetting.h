#pragma once
// "I/O Channel Settings": the channels of one direction's MII signals (transmit or receive) for
// an interface type, one row per signal with its name and a channel box. The trigger dialog
// fills the boxes from its channel list, runs it modally and reads the chosen channels after
// OK. The oscilloscope program's form (dataOnly) lists the data signals alone, "D0", "D1", ...

#include "core/triggers/clause/dialog/ClauseDialogParts.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

class MII_ChSetting : public QDialog
{
    Q_OBJECT

public:
    // receive false: the transmit signals.
    MII_ChSetting(bool receive, int channelCount, int type, bool remapFlag, QWidget *parent = nullptr,
                  bool dataOnly = false);
    ~MII_ChSetting() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);
    // Row names in row order; empty for a type outside 0-3.
    static QStringList SignalNames(bool receive, int type);
    // Transmit rows on 0, 1, ...; receive rows on the channels after the transmit ones.
    static QList<int> DefaultChannels(bool receive, int type);
    // The data rows alone (the oscilloscope program's form).
    static QStringList DataSignalNames(bool receive, int type);

    void SetChannel(int channel, int position);
    // The chosen channel of a row, after OK; -1 before it or for a row the dialog has not.
    int GetChannel(int position) const;
    int RowCount() const { return int(m_Boxes.size()); }
    QSpinBox *Box(int position) const { return m_Boxes.value(position); }
    QLabel *RowLabel(int position) const { return m_Labels.value(position); }
    bool RemapFlag() const { return m_fRemap; }

    QHBoxLayout *hlLayout = nullptr;
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();

private:
    bool m_fReceive;
    int m_iType;
    int m_iChannelCount;
    bool m_fRemap;
    bool m_fDataOnly;
    QList<QLabel *> m_Labels;
    QList<QSpinBox *> m_Boxes;
    QList<int> m_Chosen;
};
