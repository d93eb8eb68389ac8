#ifndef Z780OUTCONFIGWIDGET_H
#define Z780OUTCONFIGWIDGET_H

#include "hl/devui/hldeviceconfigpage.h"

// The output page of a Z780 device ("Output": the DAC and the digital outputs); it answers "out", "dac" and
// "dout". It holds no editors yet. GUI thread only.
class Z780OutConfigWidget : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit Z780OutConfigWidget(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
};

#endif // Z780OUTCONFIGWIDGET_H
