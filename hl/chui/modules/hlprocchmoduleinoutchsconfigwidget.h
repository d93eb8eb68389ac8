#ifndef HLPROCCHMODULEINOUTCHSCONFIGWIDGET_H
#define HLPROCCHMODULEINOUTCHSCONFIGWIDGET_H

#include "hl/chui/hlprocesschannelmoduleparamwidget.h"

class HLProcChModuleOutputChsWidget;
class HLProcChModulePerChInstRefConfigWidget;
class QSplitter;

// The editor of a module without settings of its own: the input channels above the result channels in one
// splitter, kept as "InChSplitterState" of the module editors' view state. Its input reference changes are the
// module list's own operations. GUI thread only.
class HLProcChModuleInOutChsConfigWidget : public HLProcessChannelModuleParamWidget
{
    Q_OBJECT
public:
    ~HLProcChModuleInOutChsConfigWidget() override;

    void selectOutputChannel(HLConfigChannel *channel) override;

    QSplitter *splitter() const { return m_splitter; }
    HLProcChModulePerChInstRefConfigWidget *input() const { return m_input; }
    HLProcChModuleOutputChsWidget *outputs() const { return m_outputs; }

protected:
    // name: the editor's object name; splitterName: its splitter's.
    HLProcChModuleInOutChsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled,
                                       const QString &name, const QString &splitterName);

private:
    QSplitter *m_splitter;
    HLProcChModulePerChInstRefConfigWidget *m_input;
    HLProcChModuleOutputChsWidget *m_outputs;
};

// "Avg": the mean of every frame.
class HLProcChModuleAvgConfigWidget final : public HLProcChModuleInOutChsConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleAvgConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
};

// "proc_value_change": the change of the value over every frame.
class HLProcChModuleValueChangeParamsConfigWidget final : public HLProcChModuleInOutChsConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleValueChangeParamsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
};

// "LogicalNot": the inverse of every discrete or state event input.
class HLProcChModuleLogicalNotConfigWidget final : public HLProcChModuleInOutChsConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleLogicalNotConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
};

#endif // HLPROCCHMODULEINOUTCHSCONFIGWIDGET_H
