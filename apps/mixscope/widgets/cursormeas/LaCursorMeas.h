#pragma once
// The cursor measurement strip: up to ten rows, each measuring between two cursors of the
// waveform area, and the three buttons of the shared mode (frequency, time, sample count).

#include "common/labels/CursorInfo.h"

#include <QWidget>

class LaCursorMeas_Unit;
class QFrame;
class QToolButton;
class jXDataStream;

class LaCursorMeas : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = 10;
    static constexpr int kRowCountSetting = 23;

    explicit LaCursorMeas(QWidget *parent = nullptr);
    ~LaCursorMeas() override;

    void WriteSettings(jXDataStream *stream);
    // Reads a block into the pending settings; the rows change only at ApplyReadSettings.
    void ReadSettings(jXDataStream *stream);
    void ApplyReadSettings();
    void RefreshRowCount();

    int Mode() const { return m_iMode; }
    LaCursorMeas_Unit *Row(int i) const { return m_pRows[i]; }
    int ShownRowCount() const;

public slots:
    void onCursorUpdate(LPCURSOR_INFO pCursorInfo);
    void SampleRateChanged(qulonglong i64SampleRate);
    void onCursorMoved();
    void on_pbTime_clicked();
    void on_pbFreq_clicked();
    void on_pbTrans_clicked();

private:
    void SelectMode(int mode);

    LaCursorMeas_Unit *m_pRows[kRows];
    int m_iMode = 1;
    int m_iPendingCount = 0;
    int m_iPending[kRows][2] = {};
    bool m_fPending = false;

    QFrame *frCursorMeas;
    QToolButton *pbTime;
    QToolButton *pbFreq;
    QToolButton *pbTrans;
};
