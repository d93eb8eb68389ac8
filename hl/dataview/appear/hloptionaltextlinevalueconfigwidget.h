#ifndef HLOPTIONALTEXTLINEVALUECONFIGWIDGET_H
#define HLOPTIONALTEXTLINEVALUECONFIGWIDGET_H

#include "hl/config/values/hlconfigoptionaltextvalue.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

class QCheckBox;

using HLOptionalTextLineValueConfigSubOp = HLEmbeddedEdit<HLConfigOptionalTextValue>;
using HLOptionalTextLineValueConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigOptionalTextValue>;
using HLOptionalTextLineValueConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigOptionalTextValue>;
using HLOptionalTextLineValueConfigWidgetOpFinishUpdater = HLOptionalTextLineValueConfigSubOp::Show;

// Key "opttext_en", "%2 %1" (Enable / Disable); never merges.
struct HLOptionalTextLineValueConfigSubOpSetEnabled : HLOptionalTextLineValueConfigSubOp
{
    HLOptionalTextLineValueConfigSubOpSetEnabled(bool oldEnabled, bool newEnabled);
};

// The switch of an optional text: one check box. Changes go to the owner's host. Disabled and connected to nothing
// while editing is disabled. GUI thread only.
class HLOptionalTextLineValueConfigWidget : public HLBaseConfigWidget,
                                            public HLEmbeddedEditor<HLConfigOptionalTextValue>
{
    Q_OBJECT
public:
    explicit HLOptionalTextLineValueConfigWidget(QWidget *parent = nullptr);

    // config is not owned and may be null.
    void init(HLConfigOptionalTextValue *config, bool editEnabled);
    HLConfigOptionalTextValue *textConfig() const { return static_cast<HLConfigOptionalTextValue *>(config()); }
    QCheckBox *enabledBox() const { return m_en; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;

public slots:
    // Builds the switch from the check box's state; nothing unless modifyAllowed().
    void setTextEnabled();

protected:
    HLConfigOptionalTextValue *editedValue() const override { return textConfig(); }

private:
    QCheckBox *m_en;
    QMetaObject::Connection m_connection;
};

#endif // HLOPTIONALTEXTLINEVALUECONFIGWIDGET_H
