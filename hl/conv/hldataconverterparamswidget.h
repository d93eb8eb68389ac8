#ifndef HLDATACONVERTERPARAMSWIDGET_H
#define HLDATACONVERTERPARAMSWIDGET_H

#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"

#include <functional>

class HLDataConverterConfigSubOp;
class HLDataConverterParamsWidget;

// Puts the focus back on the control of a converter page that edits the changed value.
using HLDataConverterParamsBgWgtUpdater =
    HLConfigModificationSubOpWgtUpdater<HLDataConverterConfigSubOp, HLDataConverterParamsWidget>;

// An undoable edit of one converter configuration, handed up by the converter's parameter page.
class HLDataConverterConfigSubOp
    : public HLConfigModificationSubOp<HLConfigChannelDataConverter, HLDataConverterParamsBgWgtUpdater,
                                       HLDataConverterConfigSubOp>
{};

using HLDataConverterConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLDataConverterConfigSubOp, HLConfigChannelDataConverter>;
using HLDataConverterConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLDataConverterConfigSubOp, HLConfigChannelDataConverter>;

// Parameter page of a converter kind, attached by type id to HLPluginFamily<HLDataConverterPlugin> from
// hlConvRegister(): a new page for config without parent (the caller owns it). GUI thread.
struct HLDataConverterParamsWidgetHook
{
    using Factory = std::function<HLDataConverterParamsWidget *(HLConfigChannelDataConverter *config, bool editEnabled)>;
};

// Base of every converter parameter page: the edited converter and the executor its sub-operations go to.
class HLDataConverterParamsWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    // Refreshes once; with editing enabled also whenever the input's value parameters or special modes change.
    HLDataConverterParamsWidget(QWidget *parent, HLConfigChannelDataConverter *config, bool editEnabled);

    HLConfigChannelDataConverter *converterConfig() const { return m_converter; }

    // Called by the chain editor in the GUI thread; a page that wraps another passes it on. Not owned.
    virtual void setExecutor(HLDataConverterConfigSubOpExecutor *executor);
    HLDataConverterConfigSubOpExecutor *executor() const { return m_executor.executor(); }

    // Takes ownership of subOp: runs it through the executor when modification is allowed, else drops it.
    bool execSubOp(HLDataConverterConfigSubOp *subOp);

    // The page of config's kind (null when the kind has none).
    static HLDataConverterParamsWidget *create(HLConfigChannelDataConverter *config, bool editEnabled);

private:
    HLConfigChannelDataConverter *m_converter;
    HLDataConverterConfigSubOpExecutorPtr m_executor;
};

#endif // HLDATACONVERTERPARAMSWIDGET_H
