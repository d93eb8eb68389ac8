#ifndef HLPROCCHMODULEMAPPEDSPLITCONFIGWIDGET_H
#define HLPROCCHMODULEMAPPEDSPLITCONFIGWIDGET_H

#include "hl/chui/hlprocesschannelmoduleparamwidget.h"

class HLProcChModuleOutputChsWidget;
class QSplitter;

// The layout of the editors of per-channel modules: the input channels ("input") in the splitter "inChSplitter"
// above the module's parameters ("calcParams") and the result channels ("outputs"), which share the splitter
// "outChSplitter". Both splitters are kept in the module editors' view state. An input with a settings table
// (HLProcChModuleMappedChannelsConfigWidget) selects an input channel's row. GUI thread only.
class HLProcChModuleMappedSplitConfigWidget : public HLProcessChannelModuleParamWidget
{
    Q_OBJECT
public:
    ~HLProcChModuleMappedSplitConfigWidget() override;

    void selectOutputChannel(HLConfigChannel *channel) override;
    void selectInputChannel(HLConfigChannel *channel) override;

    QSplitter *inChSplitter() const { return m_inChSplitter; }
    QSplitter *outChSplitter() const { return m_outChSplitter; }
    HLProcChModuleOutputChsWidget *outputs() const { return m_outputs; }

protected:
    QWidget *inputWidget() const { return m_input; }
    QWidget *paramsWidget() const { return m_params; }

    // input and params (made without parent) are placed and owned here; the derived editor binds them.
    HLProcChModuleMappedSplitConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled,
                                          const QString &name, const QSize &size, QWidget *input, QWidget *params);

private:
    QSplitter *m_inChSplitter;
    QSplitter *m_outChSplitter;
    QWidget *m_input;
    QWidget *m_params;
    HLProcChModuleOutputChsWidget *m_outputs;
};

#endif // HLPROCCHMODULEMAPPEDSPLITCONFIGWIDGET_H
