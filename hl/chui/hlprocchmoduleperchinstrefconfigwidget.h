#ifndef HLPROCCHMODULEPERCHINSTREFCONFIGWIDGET_H
#define HLPROCCHMODULEPERCHINSTREFCONFIGWIDGET_H

#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <QPointer>
#include <QWidget>

class HLConfigProcChModuleInstPerCh;
class HLInputConnectionConfigWidget;

// The input channels of a module that processes each input channel on its own: the input reference editor with
// the connected channels, whose changes become undoable operations on the module. GUI thread only.
class HLProcChModulePerChInstRefConfigWidget : public QWidget, public HLInputConfigRefChangeOpExecutor
{
    Q_OBJECT
public:
    explicit HLProcChModulePerChInstRefConfigWidget(QWidget *parent = nullptr);
    ~HLProcChModulePerChInstRefConfigWidget() override;

    // Binds the module (not owned) once; the editor reports its reference changes here.
    void setModuleConfig(HLConfigProcChModuleInstPerCh *module, bool editEnabled);
    HLConfigProcChModuleInstPerCh *module() const { return m_module; }
    HLInputConnectionConfigWidget *inputWidget() const { return m_input; }

    // Submits the change as HLProcChModuleInstPerChOpChangeInputRef. A change for another input than the bound
    // module's, one made before a module was bound or one made without edit rights is dropped.
    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;

private:
    QPointer<HLConfigProcChModuleInstPerCh> m_module;
    bool m_editEnabled = false;
    HLInputConnectionConfigWidget *m_input;
};

#endif // HLPROCCHMODULEPERCHINSTREFCONFIGWIDGET_H
