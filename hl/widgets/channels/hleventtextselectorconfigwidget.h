#ifndef HLEVENTTEXTSELECTORCONFIGWIDGET_H
#define HLEVENTTEXTSELECTORCONFIGWIDGET_H

#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"

#include <QCoreApplication>

#include <memory>

class HLEventTextSelectorConfigWidget;
class HLEventsSelectorConfigWidget;
class QLabel;

// The event-text editor's edits, handed to its host.
using HLEventTextSelectorConfigSubOp = HLEmbeddedEdit<HLConfigEventText>;
using HLEventTextSelectorConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigEventText>;
using HLEventTextSelectorConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigEventText>;

// Replaces the event channels of the text variants: the events selector's input gets the after side of the change
// record (undo loads the input's stored form). A side that cannot be built leaves the input as it is.
struct HLEventTextSelectorConfigSubOpChangeEventsRef : HLEventTextSelectorConfigSubOp
{
    explicit HLEventTextSelectorConfigSubOpChangeEventsRef(const HLChannelsRefChangeJson &change);
};

// A text edit of one variant: the variant is kept by its event channel's configuration key (empty for the default
// text), so the edit finds its text again after the editor was rebuilt. Quick edits of one variant merge; a variant
// whose event channel has gone fails.
using HLEventTextSelectorConfigOpTextVariant = HLEmbeddedSubHost<HLConfigEventText, HLConfigTextValue>;

// The text field's host: hands each edit up as one of the current variant.
class HLEventTextSelectorConfigOpExecTextVariantValue final : public HLTextLineValueConfigSubOpExecutor
{
public:
    explicit HLEventTextSelectorConfigOpExecTextVariantValue(HLEventTextSelectorConfigWidget *widget)
        : m_widget(widget)
    {}
    bool submit(HLTextLineValueConfigSubOp edit) override;

private:
    HLEventTextSelectorConfigWidget *m_widget;
};

// The events selector above one text field that edits the text of the chosen variant. Every change goes to the
// owner's host: text edits as those of a variant (HLEventTextSelectorConfigOpTextVariant), event channel changes as
// HLEventTextSelectorConfigSubOpChangeEventsRef. GUI thread only.
class HLEventTextSelectorConfigWidget : public HLBaseConfigWidget,
                                        public HLInputConfigRefChangeOpExecutor,
                                        public HLEmbeddedEditor<HLConfigEventText>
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

    // Hands change (owned from now) to the owner as one edit; dropped while editing is off.
    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;

    void retranslateUi() override;

public slots:
    void onEventSelectionChanged(HLConfigChannel *evtCh);

protected:
    HLConfigEventText *editedValue() const override { return textConfig(); }

private:
    std::unique_ptr<HLEventTextSelectorConfigOpExecTextVariantValue> m_textExecutor;
    HLEventsSelectorConfigWidget *m_evtSelector;
    QWidget *m_textRow;
    QLabel *m_textLabel;
    HLTextLineValueConfigWidget *m_text;
    QMetaObject::Connection m_eventConnection;
};

#endif // HLEVENTTEXTSELECTORCONFIGWIDGET_H
