#ifndef HLOPTIONALVALUECONFIGWIDGET_H
#define HLOPTIONALVALUECONFIGWIDGET_H

#include "hl/config/values/hlconfigoptionalvalue.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

class HLMultiUnitValueEdit;
class QCheckBox;
namespace Acq {
class Unit;
}

// The optional value editor's edits, handed to its host.
using HLOptionalValueConfigSubOp = HLEmbeddedEdit<HLConfigOptionalValue>;
using HLOptionalValueConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigOptionalValue>;
using HLOptionalValueConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigOptionalValue>;
using HLOptionalValueConfigWidgetFinishUpdater = HLOptionalValueConfigSubOp::Show;

struct HLOptionalValueConfigSubOpSetEnabled : HLOptionalValueConfigSubOp
{
    HLOptionalValueConfigSubOpSetEnabled(bool oldEnabled, bool newEnabled);
};

// Values in baseUnit. unit: the unit shown in the value edit; the description gives both values in it. Either unit
// may be null: the description then shows the values as they are.
struct HLOptionalValueConfigSubOpSetValue : HLOptionalValueConfigSubOp
{
    HLOptionalValueConfigSubOpSetValue(double oldValue, double newValue, const Acq::Unit *baseUnit,
                                       const Acq::Unit *unit);
};

// An enable box and a number with a unit. The owner sets the units of valueEdit().
class HLOptionalValueConfigWidget : public HLBaseConfigWidget,
                                    public HLEmbeddedEditor<HLConfigOptionalValue>
{
    Q_OBJECT
public:
    explicit HLOptionalValueConfigWidget(QWidget *parent = nullptr);

    // config is never null; without editEnabled the controls are read-only and not connected.
    void setConfig(HLConfigOptionalValue *config, bool editEnabled);
    HLConfigOptionalValue *valueConfig() const { return static_cast<HLConfigOptionalValue *>(config()); }
    HLMultiUnitValueEdit *valueEdit() const { return m_value; }
    QCheckBox *enabledBox() const { return m_en; }

    void updateFromConfig() override;

public slots:
    void setValueEnabled();
    void setValue();

protected:
    HLConfigOptionalValue *editedValue() const override { return valueConfig(); }

private:
    HLMultiUnitValueEdit *m_value;
    QCheckBox *m_en;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLOPTIONALVALUECONFIGWIDGET_H
