#pragma once
// "Glitch Filter Settings": the channels the capture's hardware glitch filter applies to and its
// width, shown in nanoseconds at the capture's sample rate. Works on a copy of the record; the
// owner reads the copy back when the dialog was accepted.

#include "apps/mixscope/widgets/panels/GLITCH_FILTER_INFO.h"

#include <QDialog>
#include <QVector>

#include <cstdint>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

class GlitchFilterDlg : public QDialog
{
    Q_OBJECT
public:
    GlitchFilterDlg(const GLITCH_FILTER_INFO &info, uint64_t sampleRate, int channelCount, QWidget *parent = nullptr);

    // The edited record (the starting one until OK).
    const GLITCH_FILTER_INFO &FilterInfo() const { return m_Info; }

public slots:
    void on_hlFilterValue_valueChanged(int value);
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnClear_clicked();
    void on_bnSetAll_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void BuildForm();
    void RetranslateUi();
    void ShowWidthText();

    GLITCH_FILTER_INFO m_Info;
    uint64_t m_u64SampleRate;
    int m_iChCount;

    QVBoxLayout *verticalLayout = nullptr;
    QGridLayout *glChSet = nullptr;
    QHBoxLayout *hlWidth = nullptr;
    QLabel *lbFilterText = nullptr;
    QLabel *lbFilterValue = nullptr;
    QSlider *hlFilterValue = nullptr;
    QHBoxLayout *hlButtons = nullptr;
    QPushButton *bnClear = nullptr;
    QPushButton *bnSetAll = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;
    QVector<QCheckBox *> m_ChBoxes;
};

// The filter for the owner's display: the width in nanoseconds ("15 ns"), or "Disabled" when
// the filter is off or the rate is unknown (0).
QString GlitchFilterText(uint64_t sampleRate, const GLITCH_FILTER_INFO &info);
// The "Disabled" of that display, in the interface's language.
QString GlitchFilterDisabledText();
