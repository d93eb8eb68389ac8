#ifndef HLDATACONVERTERPARAMSWIDGET_H
#define HLDATACONVERTERPARAMSWIDGET_H

#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/edit/hlembeddedpropertyedit.h"

#include <functional>

class HLDataConverterParamsWidget;

// An edit of one converter configuration, handed up by the converter's parameter page; after undo and redo its show
// runs on the page.
using HLDataConverterConfigSubOp = HLEmbeddedEdit<HLConfigChannelDataConverter>;
using HLDataConverterParamsBgWgtUpdater = HLDataConverterConfigSubOp::Show;

// Where a converter page's edits go, with the converter they edit.
using HLDataConverterConfigSubOpExecutor = HLEmbeddedValueExecutor<HLConfigChannelDataConverter>;

// Parameter page of a converter kind, attached by type id to HLPluginFamily<HLDataConverterPlugin> from
// hlConvRegister(): a new page for config without parent (the caller owns it). GUI thread.
struct HLDataConverterParamsWidgetHook
{
    using Factory =
        std::function<HLDataConverterParamsWidget *(HLConfigChannelDataConverter *config, bool editEnabled)>;
};

// Base of every converter parameter page: the edited converter and the executor its edits go to (embedded editors of
// the page hand theirs to the page through an HLEmbeddedSubHost).
class HLDataConverterParamsWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigChannelDataConverter>
{
    Q_OBJECT
public:
    // Refreshes once; with editing enabled also whenever the input's value parameters or special modes change.
    HLDataConverterParamsWidget(QWidget *parent, HLConfigChannelDataConverter *config, bool editEnabled);

    HLConfigChannelDataConverter *converterConfig() const { return m_converter; }

    // Called by the chain editor in the GUI thread; a page that wraps another passes it on. Not owned.
    virtual void setExecutor(HLDataConverterConfigSubOpExecutor *executor);
    HLDataConverterConfigSubOpExecutor *executor() const { return m_executor; }

    // Hands edit to the executor when modification is allowed, else drops it; without an executor it is applied at
    // once, unrecorded.
    bool execSubOp(HLDataConverterConfigSubOp edit) { return submitEdit(std::move(edit)); }

    // The page of config's kind (null when the kind has none).
    static HLDataConverterParamsWidget *create(HLConfigChannelDataConverter *config, bool editEnabled);

protected:
    HLConfigChannelDataConverter *editedValue() const override { return m_converter; }

private:
    class ToExecutor final : public HLEmbeddedEditHost<HLConfigChannelDataConverter>
    {
    public:
        explicit ToExecutor(HLDataConverterParamsWidget *page)
            : m_page(page)
        {}
        bool submit(HLDataConverterConfigSubOp edit) override;

    private:
        HLDataConverterParamsWidget *m_page;
    };

    HLConfigChannelDataConverter *m_converter;
    HLDataConverterConfigSubOpExecutor *m_executor = nullptr;
    ToExecutor m_toExecutor;
};

#endif // HLDATACONVERTERPARAMSWIDGET_H
