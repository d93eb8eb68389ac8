#ifndef HLEVENTSSELECTORCONFIGWIDGET_H
#define HLEVENTSSELECTORCONFIGWIDGET_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/edit/hlbaseconfigwidget.h"

#include <QPointer>

class HLComboBox;
class HLConfigChannelMapped;
class HLEventsSelectorConfigChannelModel;
class HLInputChannelRefConfigWidget;
class HLInputConfigRefChangeOpExecutor;
class QLabel;

// One line that chooses the event channels of a per-event setting and which variant of it to edit: "<Default>"
// or one event channel. A read-only selector shows the default variant and reports nothing. GUI thread only.
class HLEventsSelectorConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLEventsSelectorConfigWidget(QWidget *parent = nullptr);
    ~HLEventsSelectorConfigWidget() override;

    // Binds selector (not owned); changes of its event channels go to executor (not owned).
    void setSelectorConfig(HLConfigEventsSelector *selector, HLInputConfigRefChangeOpExecutor *executor,
                           bool editEnabled);
    // Selects the variant of the event channel with that configuration key, "<Default>" for an empty key; with
    // no such row no variant is selected and the current event is null.
    void selectVariant(const QString &key);
    // The event channel whose variant is edited; null for the default variant.
    HLConfigChannel *currentEvent() const { return m_current; }

    HLComboBox *variantBox() const { return m_variants; }
    HLInputChannelRefConfigWidget *refEditor() const { return m_refCfg; }
    HLEventsSelectorConfigChannelModel *model() const { return m_model; }

    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

signals:
    // Another variant is to be edited; null: the default variant.
    void currentEventChanged(HLConfigChannel *ch);

public slots:
    void onChannelRemoved(HLConfigChannelMapped *ch);
    void onInputRefChanged();
    void onCurVariantChanged();

private:
    // Takes the combo box's current row as the current event and reports a change (only while editing).
    void takeVariant();

    HLEventsSelectorConfigChannelModel *m_model;
    QLabel *m_variantLabel;
    HLComboBox *m_variants;
    QLabel *m_eventsLabel;
    HLInputChannelRefConfigWidget *m_refCfg;
    QPointer<HLConfigEventsSelector> m_selector;
    QMetaObject::Connection m_removedConnection;
    QPointer<HLConfigChannel> m_current;
};

#endif // HLEVENTSSELECTORCONFIGWIDGET_H
