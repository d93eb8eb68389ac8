/*
 * Defines the hardware access interface's destructor and the panel base's constructor.
 */
#include "hl/devui/hldevicesconfigpanelbase.h"

HLDeviceConfigHWAccess::~HLDeviceConfigHWAccess() = default;

HLDevicesConfigPanelBase::HLDevicesConfigPanelBase(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{}
