#ifndef HLPROCCHMODULEINOUTCHSCONFIGWIDGET_H
#define HLPROCCHMODULEINOUTCHSCONFIGWIDGET_H

#include "hl/chui/hlprocesschannelmoduleparamwidget.h"

class HLConfigProcChModuleInstPerCh;
class HLProcChModuleOutputChsWidget;
class HLProcChModulePerChInstRefConfigWidget;
class QSplitter;

// An editor of the input channels above the result channels in one vertical splitter (not collapsible, the inputs
// with vertical stretch 2), kept as "InChSplitterState" of the module editors' view state. GUI thread only.
class HLProcChModuleInOutChsEditor : public HLProcessChannelModuleParamWidget
{
    Q_OBJECT
public:
    ~HLProcChModuleInOutChsEditor() override;

    void selectOutputChannel(HLConfigChannel *channel) override;

    QSplitter *splitter() const { return m_splitter; }
    HLProcChModuleOutputChsWidget *outputs() const { return m_outputs; }

protected:
    // The object names of the editor, its splitter and its layout (empty: a layout without margins), and the
    // results' vertical stretch (0: their own size policy).
    struct Layout
    {
        QString name;
        QString splitterName;
        QString layoutName;
        int outStretch;
    };
    // makeInput makes the input editor "input" in the splitter, bindInput binds it to the module.
    HLProcChModuleInOutChsEditor(QWidget *parent, HLConfigProcChModule *module, bool editEnabled, const Layout &layout,
                                 QWidget *(*makeInput)(QWidget *splitter),
                                 void (*bindInput)(QWidget *input, HLConfigProcChModuleInstPerCh *, bool));

    QWidget *inputWidget() const { return m_input; }

private:
    QSplitter *m_splitter;
    QWidget *m_input;
    HLProcChModuleOutputChsWidget *m_outputs;
};

// The editor over an Input editor (made with its parent, bound with setModuleConfig).
template <class Input> class HLProcChModuleInOutChsOf : public HLProcChModuleInOutChsEditor
{
public:
    Input *input() const { return static_cast<Input *>(inputWidget()); }

protected:
    HLProcChModuleInOutChsOf(QWidget *parent, HLConfigProcChModule *module, bool editEnabled, const Layout &layout)
        : HLProcChModuleInOutChsEditor(
              parent, module, editEnabled, layout, [](QWidget *splitter) -> QWidget * { return new Input(splitter); },
              [](QWidget *input, HLConfigProcChModuleInstPerCh *instPerCh, bool enabled) {
                  static_cast<Input *>(input)->setModuleConfig(instPerCh, enabled);
              })
    {}
};

// The editor of a module without settings of its own. Its input reference changes are the module list's own
// operations. GUI thread only.
class HLProcChModuleInOutChsConfigWidget : public HLProcChModuleInOutChsOf<HLProcChModulePerChInstRefConfigWidget>
{
    Q_OBJECT
protected:
    // name: the editor's object name; splitterName: its splitter's.
    HLProcChModuleInOutChsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled,
                                       const QString &name, const QString &splitterName);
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
