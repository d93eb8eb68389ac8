#ifndef HLPROCCHMODULEANALOGTODISCRETECONFIGWIDGET_H
#define HLPROCCHMODULEANALOGTODISCRETECONFIGWIDGET_H

#include "hl/chui/modules/hlprocchmoduleinoutchsconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulemappedchannelsconfigwidget.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"

// The comparator settings of the input channels: name, "Init Value", "Lower Threshold", "Upper Threshold". An
// edit becomes one undoable operation on the module. GUI thread only.
class HLProcChModuleAnalogToDiscreteChannelsConfigModel : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    explicit HLProcChModuleAnalogToDiscreteChannelsConfigModel(QObject *parent = nullptr);
    ~HLProcChModuleAnalogToDiscreteChannelsConfigModel() override;
};

class HLProcChModuleAnalogToDiscreteChannelsConfigWidget final : public HLProcChModuleMappedChannelsConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleAnalogToDiscreteChannelsConfigWidget(QWidget *parent = nullptr);
    void setModuleConfig(HLConfigProcChModuleInstPerCh *module, bool editEnabled);

protected:
    void retranslateUi() override;
};

// "proc_ana_to_dig": the input channels with their thresholds over the result channels.
class HLProcChModuleAnalogToDiscreteParamsConfigWidget final
    : public HLProcChModuleInOutChsOf<HLProcChModuleAnalogToDiscreteChannelsConfigWidget>
{
    Q_OBJECT
public:
    HLProcChModuleAnalogToDiscreteParamsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);

    void selectInputChannel(HLConfigChannel *channel) override;
};

#endif // HLPROCCHMODULEANALOGTODISCRETECONFIGWIDGET_H
