/*
 * Adds one version row; a null or unrelated info fails the cast and gives empty text.
 */
#include "hl/devui/mbx/mbxserviceinfowidget.h"

#include "acq/mbx/acqmbxserviceinfo.h"

MBXServiceInfoWidget::MBXServiceInfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceInfoWidget(parent)
{
    const auto *service = dynamic_cast<const Acq::MBXServiceInfo *>(info);
    addTextRow(tr("Version"), service ? service->verStr() : QString());
}
