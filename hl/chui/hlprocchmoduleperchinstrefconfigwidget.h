#ifndef HLPROCCHMODULEPERCHINSTREFCONFIGWIDGET_H
#define HLPROCCHMODULEPERCHINSTREFCONFIGWIDGET_H

#include "hl/chui/hlinputrefconfigwidget.h"

#include <QPointer>

class HLConfigProcChModuleInstPerCh;

// The input channels of a module that processes each input channel on its own: the input reference editor with
// the connected channels, whose changes become undoable operations on the module. GUI thread only.
class HLProcChModulePerChInstRefConfigWidget : public HLInputRefConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModulePerChInstRefConfigWidget(QWidget *parent = nullptr);
    ~HLProcChModulePerChInstRefConfigWidget() override;

    // Binds the module (not owned) once.
    void setModuleConfig(HLConfigProcChModuleInstPerCh *module, bool editEnabled);
    HLConfigProcChModuleInstPerCh *module() const { return m_module; }

protected:
    // Changes go as HLProcChModuleInstPerChOpChangeInputRef.
    HLConfigInput *boundInput() const override;
    HLConfigModificationOp *makeChangeOp(HLChannelsRefChangeJson *change) const override;

private:
    QPointer<HLConfigProcChModuleInstPerCh> m_module;
};

#endif // HLPROCCHMODULEPERCHINSTREFCONFIGWIDGET_H
