#pragma once
// The drivers of Hameg and of Rohde & Schwarz oscilloscopes: both families speak the same
// ":CHANnel<n>:DATA" words over the shared VISA session. HamegFamilyDso holds what the two have
// in common (the cached setters, the waveform header, the sized sample buffer and the chunked
// block read); HAMEGDso adds the Hameg time base and its sample offset.

#include "apps/mixscope/stacking/dso/VisaStackDso.h"

constexpr int kHamegModelRows = 9;
// The 9 models and the "End" row.
extern const DsoModelInfo HamegModelTable[kHamegModelRows + 1];

class HamegFamilyDso : public VisaStackDso
{
public:
    explicit HamegFamilyDso(const Traits &traits);

    int64_t sampleRate() override;
    bool setBandwidthLimit(int channel, int on) override;
    bool setTriggerPosition(double *position) override;
    bool stop() override { return true; }

    // A waveform header's point count (third field, -1 when missing) and sample width (fourth
    // field, 1 when missing).
    static void HeaderFields(const char *reply, int64_t *points, int64_t *width);

    // Bytes of the sample buffer as it was last allocated (0 before any read).
    size_t sampleBufferBytes() const { return m_bufferBytes; }
    int sampleWidth() const { return m_sampleWidth; }

protected:
    int family() const;
    bool familyIn(std::initializer_list<int> families) const;
    // A query whose reply is read as a real number into *value.
    bool queryReal(const QByteArray &command, double *value);
    // The coupling word for AC (the DC word is "DCLimit" for both makers).
    bool writeCoupling(int channel, int ac, const char *acWord);
    // The trigger position command's prefix ("...:POSition ").
    virtual const char *triggerPositionPrefix() const { return ":TIMebase:HORizontal:POSition "; }
    // ":CHANnel<n>:DATA:HEADer?": points from the third field and the sample width from the
    // fourth. False when the query fails; *usable is false when the header holds no point count
    // of 1 or more within the model's memory.
    bool queryHeader(int channel, bool *usable);
    // The buffer holds `points` per channel from here on (sampleWidth values each, 16 spare).
    void sizeBuffer();
    // The stride grows to `perChannel`, channels already read moving along.
    void widenStride(int perChannel);
    // The data block of a channel after its ":CHANnel<n>:DATA?": the header's count, or -1.
    // A count above the model's memory is refused.
    int64_t dataBlockCount();
    // Reads the block's bytes into the channel's place in pieces of at most 50,000 bytes, never
    // past its share, and drains what does not fit and the trailing line end. False when a read
    // failed.
    bool readDataBlock(int channel, int64_t count);
    uint8_t *channelPlace(int channel) { return m_samples.get() + size_t(channel) * size_t(m_stride); }
    static QByteArray ChannelCommand(const char *format, int channel);

    int32_t m_sampleWidth = 1;
    size_t m_bufferBytes = 0;
};

class HAMEGDso : public HamegFamilyDso
{
public:
    HAMEGDso();

    bool isAcquisitionDone() override;
    int acquisitionStatus() override;
    bool setCoupling(int channel, int ac) override;
    bool armSingle(StackDsoArmRecord *record) override;
    bool readWaveforms() override;

    bool zoomOn() const { return m_zoomOn; }

private:
    bool m_zoomOn = false;
};
