#ifndef HLPROCCHMODULEPAIRCONFIGWIDGET_H
#define HLPROCCHMODULEPAIRCONFIGWIDGET_H

#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulechannelassign.h"
#include "hl/chui/modules/hlprocchmodulemappedchannelsconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulemappedsplitconfigwidget.h"
#include "hl/config/proc/hlprocchmodulepairconfig.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"

class HLDataRangeConfigWidget;
class HLProcChModuleCalcParamsConfigWidget;
class QCheckBox;
class QGroupBox;

// The editors of the pair modules, logical and arithmetic: the first channels with the second channel of each
// ("Second channel", chosen in the channel selection dialog; the assignment is an undoable edit of the row's
// settings, found by the first channel's key), the calculated parameters and the result channels; and the range
// editors of the arithmetic parameters in the parameter dialogs. GUI thread only.

// The first channels and their "Second channel" (width 240); texts in context, merge key as given.
class HLProcChModulePairChannelsConfigModel : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    HLProcChModulePairChannelsConfigModel(const HLProcChModuleChannelAssignTexts &texts, QObject *parent = nullptr);
};

class HLProcChModulePairLogicalOpChannelsConfigModel final : public HLProcChModulePairChannelsConfigModel
{
    Q_OBJECT
public:
    explicit HLProcChModulePairLogicalOpChannelsConfigModel(QObject *parent = nullptr);
};

class HLProcChModulePairMathOpChannelsConfigModel final : public HLProcChModulePairChannelsConfigModel
{
    Q_OBJECT
public:
    explicit HLProcChModulePairMathOpChannelsConfigModel(QObject *parent = nullptr);
};

class HLProcChModulePairLogicalOpChannelsConfigWidget final : public HLProcChModuleMappedChannelsConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModulePairLogicalOpChannelsConfigWidget(QWidget *parent = nullptr);
    void setModuleConfig(HLProcChModulePairConfig *module, bool editEnabled);

protected:
    void retranslateUi() override;
};

class HLProcChModulePairMathOpChannelsConfigWidget final : public HLProcChModuleMappedChannelsConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModulePairMathOpChannelsConfigWidget(QWidget *parent = nullptr);
    void setModuleConfig(HLProcChModulePairConfig *module, bool editEnabled);

protected:
    void retranslateUi() override;
};

// The editor of a pair module: the channel table over the calculated parameters and the result channels.
class HLProcChModulePairConfigWidget : public HLProcChModuleMappedSplitConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleMappedChannelsConfigWidget *input() const;
    HLProcChModuleCalcParamsConfigWidget *calcParams() const;

protected:
    HLProcChModulePairConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled, const QString &name,
                                   HLProcChModuleMappedChannelsConfigWidget *input);
};

// "proc_logic_pair_ops".
class HLProcChModulePairLogicalOpParamsConfigWidget final : public HLProcChModulePairConfigWidget
{
    Q_OBJECT
public:
    HLProcChModulePairLogicalOpParamsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
};

// "PairMathOp".
class HLProcChModulePairMathOpParamsConfigWidget final : public HLProcChModulePairConfigWidget
{
    Q_OBJECT
public:
    HLProcChModulePairMathOpParamsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
};

// The range of a product or quotient ("manualRange"), edited in the parameter it is given (the dialog's copy).
class HLProcChModulePairMathOpParamRangeConfigWidget final : public HLProcChModuleCalcParamConfigWidget
{
    Q_OBJECT
public:
    HLProcChModulePairMathOpParamRangeConfigWidget(QWidget *parent, HLConfigProcChModuleCalcParam *param,
                                                   bool editEnabled);
    HLDataRangeConfigWidget *manualRange() const { return m_range; }

    // The editor of the parameter's kind: with "Enable" for a sum or difference; null for another parameter.
    static HLProcChModuleCalcParamConfigWidget *create(HLConfigProcChModuleCalcParam *param, bool editEnabled,
                                                       QWidget *parent);

private:
    HLDataRangeConfigWidget *m_range;
};
using HLProcChModulePairMathOpParamMulConfigWidget = HLProcChModulePairMathOpParamRangeConfigWidget;
using HLProcChModulePairMathOpParamDivConfigWidget = HLProcChModulePairMathOpParamRangeConfigWidget;

// "Manual Range" of a sum or difference: "Enable" switches the manual range on; the range editor follows it.
class HLProcChModulePairMathOpParamOptRangeConfigWidget final : public HLProcChModuleCalcParamConfigWidget
{
    Q_OBJECT
public:
    HLProcChModulePairMathOpParamOptRangeConfigWidget(QWidget *parent, HLConfigProcChModuleCalcParam *param,
                                                      bool editEnabled);
    QCheckBox *enableBox() const { return m_enable; }
    HLDataRangeConfigWidget *manualRange() const { return m_range; }

    void retranslateUi() override;

public slots:
    void setManualRangeEnabled();
    void uiStateUpdate();

private:
    QGroupBox *m_group;
    QCheckBox *m_enable;
    HLDataRangeConfigWidget *m_range;
};

#endif // HLPROCCHMODULEPAIRCONFIGWIDGET_H
