#ifndef HLPROCCHMODULEMAPPEDCHANNELSCONFIGWIDGET_H
#define HLPROCCHMODULEMAPPEDCHANNELSCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <QPointer>

class HLChannelsMappedConfigModel;
class HLConfigChannel;
class HLConfigChannelsMappedCachedInstConfig;
class HLConfigProcChModuleInstPerCh;
class HLInputChannelRefConfigWidget;
class QGroupBox;
class QLabel;
class TableParamsView;

// The input channels of a module with settings per input channel: the input reference editor ("inputRefCfg")
// over the table of the per-channel settings ("channelsView"), both in the group "Input channels connection".
// A change of the input reference becomes the module's input reference operation. The table's columns are kept
// in the view-state group given by the derived class. GUI thread only.
class HLProcChModuleMappedChannelsConfigWidget : public HLBaseConfigWidget, public HLInputConfigRefChangeOpExecutor
{
    Q_OBJECT
public:
    ~HLProcChModuleMappedChannelsConfigWidget() override;

    HLConfigProcChModuleInstPerCh *module() const { return m_module; }
    HLChannelsMappedConfigModel *model() const { return m_model; }
    TableParamsView *channelsView() const { return m_view; }
    HLInputChannelRefConfigWidget *inputRefCfg() const { return m_inputRef; }

    // Selects the row of the settings of the channel with ch's configuration key; false when there is none.
    bool selectChannel(const HLConfigChannel *ch);

    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;

public slots:
    // Every row changed (the output parameter changed).
    void allDataUpdate();

protected:
    // model: the table's model, owned; stateGroup: the view-state group of the table.
    HLProcChModuleMappedChannelsConfigWidget(QWidget *parent, const QString &name, HLChannelsMappedConfigModel *model,
                                             const QString &stateGroup);
    // Binds the module and its per-channel settings once.
    void bind(HLConfigProcChModuleInstPerCh *module, HLConfigChannelsMappedCachedInstConfig *channels,
              bool editEnabled);

    QGroupBox *m_group;
    QLabel *m_label;

private:
    QString m_stateGroup;
    QPointer<HLConfigProcChModuleInstPerCh> m_module;
    HLChannelsMappedConfigModel *m_model;
    HLInputChannelRefConfigWidget *m_inputRef;
    TableParamsView *m_view;
};

#endif // HLPROCCHMODULEMAPPEDCHANNELSCONFIGWIDGET_H
