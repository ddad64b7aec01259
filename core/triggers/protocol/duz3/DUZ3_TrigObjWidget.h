#pragma once
// The editor of one DUZ3 packet condition: the line (SVD or SVT), then a packet type of that
// line and its fields in the line's packet editor. It turns them into the condition's 32-bit
// value and mask, its SVT flag and its packet-kind code (2 x type, plus 1 for SVT), and back.
// Both lines' fields are kept, so switching the line keeps the other line's entries.

#include "core/triggers/protocol/duz3/DUZ3_Fields.h"

#include <QWidget>

class DUZ3_TrigObj;
class DUZ3_TrigSVD;
class DUZ3_TrigSVT;
class QFrame;
class QRadioButton;

class DUZ3_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DUZ3_TrigObjWidget(DUZ3_TrigObj *owner, QWidget *parent = nullptr);
    ~DUZ3_TrigObjWidget() override;

    void SaveToObject();
    void LoadFromObject();
    // SVD "---" with every field don't care.
    void ClearFields();
    // Takes the object's voltage type; a register offset on show is checked again.
    bool ApplyVoltType();

    DUZ3_TrigSVD *SvdEditor() const { return m_pSvd; }
    DUZ3_TrigSVT *SvtEditor() const { return m_pSvt; }
    const DUZ3_SVDFields &SvdFields() const { return m_svd; }
    const DUZ3_SVTFields &SvtFields() const { return m_svt; }

    QRadioButton *raTrigSVDpacket = nullptr;
    QRadioButton *raTrigSVTPacket = nullptr;
    QFrame *frame = nullptr;

public slots:
    void on_raTrigSVDpacket_clicked(bool checked);
    void on_raTrigSVTPacket_clicked(bool checked);

private:
    void ShowSvd();
    void ShowSvt();

    DUZ3_TrigObj *m_pOwner;
    DUZ3_SVDFields m_svd;
    DUZ3_SVTFields m_svt;
    uint8_t m_u8VoltType1 = 0;
    DUZ3_TrigSVD *m_pSvd = nullptr;
    DUZ3_TrigSVT *m_pSvt = nullptr;
};
