#pragma once
// The setup/hold trigger's channel sub-dialog: one box per data channel, eight to a row, ticked
// from the record's mask and read back into it when the user confirms.

#include <QDialog>
#include <QList>

#include <cstdint>

class QCheckBox;
class QGridLayout;

class SetupHoldChManualSetup : public QDialog
{
    Q_OBJECT

public:
    SetupHoldChManualSetup(int channelCount, const uint8_t *mask, int maskLength, uint8_t namingByte,
                           QWidget *parent = nullptr);

    // Zeroes length bytes and sets the bit of every ticked channel that fits them.
    bool GetChannelMask(uint8_t *out, int length) const;

    const QList<QCheckBox *> &Boxes() const { return m_Boxes; }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnSetAll_clicked();
    void on_bnClear_clicked();

private:
    QGridLayout *glChannel = nullptr;
    QList<QCheckBox *> m_Boxes;
};
