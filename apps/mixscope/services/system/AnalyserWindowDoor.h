#pragma once
// What the views, reports and dialogs inside an analyser sub-window ask of that window. They sit
// below the windows and reach theirs through this door, which the sub-window base opens (a view
// finds it with FindAnalyserWindowDoor, beside its owner look-ups).
#include <QtGlobal>

class AnalyserWindowDoor
{
public:
    virtual ~AnalyserWindowDoor() = default;

    // The capture's sample rate, and the rate its samples stand for after the software filters.
    virtual qint64 GetSampleRate() = 0;
    virtual qint64 GetEffectiveSampleRate() = 0;
    // The model id of the window's first instrument.
    virtual int GetDeviceModelId() = 0;
    // Makes room for a capture of depth samples (a file being read into the window).
    virtual void SelectDataStorage(int depth) = 0;
    // Asks the file writer or reader working for the window to stop at its next poll.
    virtual void CancelLoad() = 0;
    // Whether the window's device offers the protocol's capture option at the sample rate with
    // that many usable channels; a window without devices offers none.
    virtual bool FeatureAtRate(int protocolId, qint64 sampleRate, int channelCount)
    {
        (void)protocolId;
        (void)sampleRate;
        (void)channelCount;
        return false;
    }

protected:
    AnalyserWindowDoor() = default;
    AnalyserWindowDoor(const AnalyserWindowDoor &) = default;
    AnalyserWindowDoor &operator=(const AnalyserWindowDoor &) = default;
};
