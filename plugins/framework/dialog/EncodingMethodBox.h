#pragma once
// The "Encoding Method" group of the infrared decoders' dialogs: the Manchester method and the
// carrier method as two radio buttons, and the picture of the chosen one, which follows the
// buttons at once.

#include "plugins/framework/engines/infrared/IrMethod.h"

#include <QGroupBox>

class EncodingPicture;
class QRadioButton;

class EncodingMethodBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit EncodingMethodBox(QWidget *parent = nullptr);

    QRadioButton *Manchester() const { return m_manchester; }
    QRadioButton *Carrier() const { return m_carrier; }
    EncodingPicture *Picture() const { return m_picture; }

    // Checks the button of the stored method; a value that names no method checks neither.
    void Show(IrMethod method);
    // The method to store in the current numbering: 1 with the carrier button checked, else 0
    // (also when neither is, the decoders' default).
    uint32_t StoredMethod() const;

private:
    void follow();

    QRadioButton *m_manchester;
    QRadioButton *m_carrier;
    EncodingPicture *m_picture;
};
