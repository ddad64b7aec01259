#pragma once
// The waveform view's decode labels driven through their handlers: binding and starting them,
// the 100 ms progress poll, completions and exceptions, the choice of the report shown, the
// decoder settings button and the protocol-analyser window's decode set-ups. One control per
// view, a child of it made on first need; RegisterDecodeRows puts it (and the row painter)
// into the view's decode registry at start-up.

#include "core/decode/DecodeHostRecords.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVector>

class LaDecodeHandler;
class WaveformViewDoor;

class DecodeRowsControl : public QObject
{
    Q_OBJECT
public:
    // The control of view, made on first need.
    static DecodeRowsControl &Of(WaveformViewDoor &view);
    // The view's control when it has one yet; null before its first decode.
    static DecodeRowsControl *Existing(WaveformViewDoor &view);

    // Binds and starts the decoder of label (-1: every decode label).
    void RunDecode(int label);
    // The decode settings of the selected label; an accepted dialog decodes again.
    void ProtocolSetting();

    // Start control and the protocol-analyser window's set-ups (one record for every label, or
    // one record per label in label order).
    bool m_fNoAutoDecode = false;
    bool m_fOneDecodeSetting = false;
    DecodeDataSetting m_DecodeSetting{};
    QVector<DecodeDataSetting> m_pDecodeSettings;

    QTimer &ProgressTimer() { return m_timerDecodeProgress; }

public slots:
    void onRefreshDecode();
    void onForceStopDecode();
    void onDecodeProgressTimer();
    void onDecodeProgressUpdate(int iProgress, int iFlag);
    void onThreadFinished(QObject *handler, int iAnalysisCount);
    void onDecodeException(QString strException);

private:
    explicit DecodeRowsControl(WaveformViewDoor &view);
    // Label j's handler, made and connected when it has none.
    LaDecodeHandler *EnsureHandler(int j);
    // Label of handler, or -1.
    int LabelOf(const QObject *handler) const;
    void SetLabelButtonsEnabled(bool enabled);
    void StartTimerIfRunning();

    WaveformViewDoor &m_view;
    QTimer m_timerDecodeProgress;
};

// Fills the waveform view's decode registry: the control's operations and the row painter.
void RegisterDecodeRows();

// Label name + "(" + display name + ")", the name of a decode label's report.
QString DecodeReportName(const CHINFO &label);
// The report names of the decode labels that have a handler, in label order.
QStringList GetDecodeLabelNames(WaveformViewDoor &view);
// The first decode label with a handler whose report name is text becomes the report label and
// is decoded again; a text that names none changes nothing.
void ShowDecodeReport(WaveformViewDoor &view, const QString &text);
// Sets handler (owned by the caller) up as label's own handler is, with a copy of its settings
// block: false without decoders, analyser window, sample rate, or the label's own handler.
bool PrepareExternalHandler(WaveformViewDoor &view, int label, LaDecodeHandler *handler);
