#include "hl/devui/z780/z780outconfigwidget.h"

Z780OutConfigWidget::Z780OutConfigWidget(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    setObjectName(QStringLiteral("Z780OutConfigWidget"));
}

QStringList Z780OutConfigWidget::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::out(), HLDeviceConfigPageIds::dac(),
                                 HLDeviceConfigPageIds::dout()};
    return ids;
}

QString Z780OutConfigWidget::title() const
{
    return tr("Output");
}
