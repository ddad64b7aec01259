#pragma once
// The one-packet dialog a protocol analyser's settings page opens to edit a single match
// condition: the page hands in the condition's stored bytes and a 128-byte image of record
// bytes 112-239 (the protocol area), whose byte 119 (record byte 231) says whether the page
// holds a set condition. The dialog decodes condition 0 from a local record made of the two,
// shows its editor (empty when byte 119 is 0) and, on OK, encodes it into a zeroed record and
// keeps that record's condition bytes and protocol area as the result. Cancel returns nothing.
//
// A family derives its dialog, constructs this base with its condition's place and size, and
// ends its constructor with Attach(its condition object).

#include "common/triggers/ClauseTrigRecord.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class QFrame;
class QPushButton;
class cTrigObj;

namespace jx::triggers::kit {

// Bytes a dialog keeps, read where they lie (valid while the dialog lives).
struct ByteView
{
    const uint8_t *bytes;
    const uint8_t *data() const { return bytes; }
    uint8_t operator[](size_t i) const { return bytes[i]; }
};

class OnePacketDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kImageOffset = 112;
    static constexpr int kImageSize = 128;
    static constexpr int kImageEnableByte = 119;

    static constexpr int kFormWidth = 400, kFormHeight = 83;

    // condition: conditionSize bytes, stored at record byte conditionOffset; image: 128 bytes.
    // Null pointers read as zeros. formSize: the form's size before the editor goes in (the
    // dialog then fits its contents).
    OnePacketDialog(const uint8_t *condition, int conditionSize, int conditionOffset, const uint8_t *image,
                    QWidget *parent = nullptr, QSize formSize = QSize(kFormWidth, kFormHeight));
    ~OnePacketDialog() override;

    // The result storage: the bytes handed in until OK replaces them.
    const uint8_t *Condition() const { return m_condition.data(); }
    int ConditionSize() const { return int(m_condition.size()); }
    const uint8_t *Image() const { return m_image; }
    cTrigObj *TrigObj() const { return m_object.get(); }
    QSize FormSize() const { return m_formSize; }

    QFrame *frame = nullptr;
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnOK_clicked();
    void on_bnDefault_clicked();
    void on_bnCancel_clicked();

protected:
    // Decodes the object from the local record, puts its editor into the frame (frameSize),
    // and resets or refills it by image byte 119.
    void Attach(std::unique_ptr<cTrigObj> object, QSize frameSize);
    // Whether the page holds a set condition the editor shows (image byte 119 by default).
    virtual bool ShowsStoredCondition(const uint8_t *image) const { return image[kImageEnableByte] != 0; }
    // Runs after the object is decoded from the local record, before its editor is filled.
    virtual void AfterDecode(cTrigObj &) {}
    const ClauseTrigRecord &LocalRecord() const { return m_local; }

private:
    void BuildForm();

    QSize m_formSize;
    std::vector<uint8_t> m_condition;
    uint8_t m_image[kImageSize] = {};
    int m_conditionOffset;
    ClauseTrigRecord m_local;
    std::unique_ptr<cTrigObj> m_object;
};

} // namespace jx::triggers::kit
