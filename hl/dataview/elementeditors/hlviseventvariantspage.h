#ifndef HLVISEVENTVARIANTSPAGE_H
#define HLVISEVENTVARIANTSPAGE_H

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

class HLConfigChannel;
class HLEventsSelectorConfigWidget;
class QGroupBox;
class QVBoxLayout;

// Base of an appearance page with one look per event (the numerical indicator's, the push button's): the events
// selector ("evtSelector") above the group box "Appearance variant configuration" ("groupBox") in which the derived
// page puts its look editor; the row chosen in the selector goes to onEventSelectionChanged. GUI thread only.
class HLVisEventVariantsPage : public HLBaseConfigWidget, public HLInputConfigRefChangeOpExecutor
{
    Q_OBJECT
public:
    explicit HLVisEventVariantsPage(QWidget *parent);
    ~HLVisEventVariantsPage() override;

    HLEventsSelectorConfigWidget *eventsSelector() const { return m_evtSelector; }
    // Selects the row of the event channel with that configuration key ("<Default>" for an empty one).
    void selectVariant(const QString &key);

    void retranslateUi() override;

public slots:
    // The look editor bound to the look of evtCh, the default look for null.
    virtual void onEventSelectionChanged(HLConfigChannel *evtCh) = 0;

protected:
    QGroupBox *variantGroup() const { return m_group; }
    // The group box's layout, margins as given.
    QVBoxLayout *variantLayout(int margins);

private:
    HLEventsSelectorConfigWidget *m_evtSelector;
    QGroupBox *m_group;
    QVBoxLayout *m_groupLayout = nullptr;
};

#endif // HLVISEVENTVARIANTSPAGE_H
