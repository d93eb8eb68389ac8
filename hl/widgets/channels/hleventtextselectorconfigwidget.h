#ifndef HLEVENTTEXTSELECTORCONFIGWIDGET_H
#define HLEVENTTEXTSELECTORCONFIGWIDGET_H

#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"

#include <QCoreApplication>

#include <memory>

class HLEventTextSelectorConfigWidget;
class HLEventTextSelectorConfigSubOp;
class HLEventTextSelectorConfigOpTextVariant;
class HLEventTextSelectorConfigOpExecTextVariantValue;
class HLEventsSelectorConfigWidget;
class QLabel;

// Shows the changed variant or event reference again after an undo or a redo.
using HLEventTextSelectorConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLEventTextSelectorConfigSubOp, HLEventTextSelectorConfigWidget>;

// An undoable change of an event-dependent text, made by the event-text editor.
class HLEventTextSelectorConfigSubOp
    : public HLConfigModificationSubOp<HLConfigEventText, HLEventTextSelectorConfigWidgetOpFinishUpdater,
                                       HLEventTextSelectorConfigSubOp>
{};

using HLEventTextSelectorConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLEventTextSelectorConfigSubOp, HLConfigEventText>;
using HLEventTextSelectorConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLEventTextSelectorConfigSubOp, HLConfigEventText>;

// Replaces the event channels of the text variants: the events selector's input gets the after (exec) or the
// before (undo) side of the change record, which it owns. A side that cannot be built leaves the input as it is.
class HLEventTextSelectorConfigSubOpChangeEventsRef final : public HLEventTextSelectorConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLEventTextSelectorConfigWidget)
public:
    explicit HLEventTextSelectorConfigSubOpChangeEventsRef(HLChannelsRefChangeJson *change);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigEventText &config, AcqError &err) override;
    void undo(HLConfigEventText &config, AcqError &err) override;
    const HLEventTextSelectorConfigWidgetOpFinishUpdater &wgtUpdater() const override;

    HLChannelsRefChangeJson *change() const { return m_change.get(); }

private:
    void apply(HLConfigEventText &config, bool after, AcqError &err);

    std::unique_ptr<HLChannelsRefChangeJson> m_change;
};

using HLEventTextSelectorConfigOpTextVariantWidgetUpdater =
    HLConfigModificationSubOpProxyWidgetUpdater<HLEventTextSelectorConfigWidgetOpFinishUpdater,
                                                HLEventTextSelectorConfigWidget, HLTextLineValueConfigWidget,
                                                HLTextLineValueConfigSubOp, HLEventTextSelectorConfigSubOp,
                                                HLEventTextSelectorConfigOpTextVariant>;

// A text edit of one variant: the variant is kept by its event channel's configuration key (empty for the
// default text), so the edit finds its text again after the editor was rebuilt. Quick edits of one variant
// merge; a variant whose event channel has gone fails.
class HLEventTextSelectorConfigOpTextVariant final
    : public HLConfigModificationSubOpProxy<HLConfigEventText, HLConfigTextValue,
                                            HLEventTextSelectorConfigOpTextVariantWidgetUpdater,
                                            HLEventTextSelectorConfigWidgetOpFinishUpdater,
                                            HLEventTextSelectorConfigWidget, HLTextLineValueConfigWidget,
                                            HLTextLineValueConfigSubOp, HLEventTextSelectorConfigSubOp,
                                            HLEventTextSelectorConfigOpTextVariant>
{
    Q_DECLARE_TR_FUNCTIONS(HLEventTextSelectorConfigWidget)
public:
    // Owns child; chKey and chName: the event channel's configuration key and display name (empty: default).
    HLEventTextSelectorConfigOpTextVariant(HLTextLineValueConfigSubOp *child, const QString &chKey,
                                           const QString &chName);

    void exec(HLConfigEventText &config, AcqError &err) override;
    void undo(HLConfigEventText &config, AcqError &err) override;

    QString keyPrefix() const override;
    QString childName(const QString &parentName) const override;
    HLConfigTextValue &childConfig(HLConfigEventText &config) const override;
    // Selects the variant first.
    HLTextLineValueConfigWidget *childWidget(HLEventTextSelectorConfigWidget &widget) const override;

    const QString &channelKey() const { return m_chKey; }

private:
    bool variantExists(const HLConfigEventText &config, AcqError &err) const;

    QString m_chKey;
    QString m_chName;
};

// Installed into the text field: wraps each of its sub-operations into the variant proxy of the current event.
class HLEventTextSelectorConfigOpExecTextVariantValue : public HLTextLineValueConfigSubOpExecutor
{
public:
    explicit HLEventTextSelectorConfigOpExecTextVariantValue(HLEventTextSelectorConfigWidget *widget);

    bool exec(HLConfigTextValue &config, HLTextLineValueConfigSubOp *subOp) override;

private:
    HLEventTextSelectorConfigWidget *m_widget;
};

// The events selector above one text field that edits the text of the chosen variant. Every change goes to the
// owner's executor: text edits as HLEventTextSelectorConfigOpTextVariant, event channel changes as
// HLEventTextSelectorConfigSubOpChangeEventsRef. GUI thread only.
class HLEventTextSelectorConfigWidget : public HLBaseConfigWidget,
                                        public HLInputConfigRefChangeOpExecutor,
                                        public HLConfigSubOpWidget<HLEventTextSelectorConfigSubOp, HLConfigEventText>
{
    Q_OBJECT
public:
    explicit HLEventTextSelectorConfigWidget(QWidget *parent = nullptr);
    ~HLEventTextSelectorConfigWidget() override;

    // Binds cfg (not owned); without editEnabled it only shows the default text.
    void setTextSelectorConfig(HLConfigEventText *cfg, bool editEnabled);
    HLConfigEventText *textConfig() const;

    // The event channel whose text is edited; null for the default text.
    HLConfigChannel *currentEventChannel() const;
    void selectVariant(const QString &key);
    HLTextLineValueConfigWidget *textEditor() const { return m_text; }
    HLEventsSelectorConfigWidget *eventsSelector() const { return m_evtSelector; }

    // Wraps change (owned from now) into one sub-operation for the owner; dropped while editing is off.
    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;

    void retranslateUi() override;

public slots:
    void onEventSelectionChanged(HLConfigChannel *evtCh);

protected:
    HLConfigEventText *subOpConfig() const override { return textConfig(); }

private:
    std::unique_ptr<HLEventTextSelectorConfigOpExecTextVariantValue> m_textExecutor;
    HLEventsSelectorConfigWidget *m_evtSelector;
    QWidget *m_textRow;
    QLabel *m_textLabel;
    HLTextLineValueConfigWidget *m_text;
    QMetaObject::Connection m_eventConnection;
};

#endif // HLEVENTTEXTSELECTORCONFIGWIDGET_H
