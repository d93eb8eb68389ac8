#ifndef HLUNITDISPLAYVALUECONFIGWIDGET_H
#define HLUNITDISPLAYVALUECONFIGWIDGET_H

#include "hl/config/values/hlconfigunitdispvalue.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QPointer>

// The unit display value editor's edits, handed to its host.
using HLUnitDisplayValueConfigSubOp = HLEmbeddedEdit<HLConfigUnitDispValue>;
using HLUnitDisplayValueConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigUnitDispValue>;
using HLUnitDisplayValueConfigBgWgtUpdater = HLUnitDisplayValueConfigSubOp::Show;

// The description shows both values in the display unit config has now.
struct HLUnitDisplayValueConfigSubOpSetBaseValue : HLUnitDisplayValueConfigSubOp
{
    HLUnitDisplayValueConfigSubOpSetBaseValue(const HLConfigUnitDispValue &config, double newBaseValue);
};

struct HLUnitDisplayValueConfigSubOpSetDispUnit : HLUnitDisplayValueConfigSubOp
{
    HLUnitDisplayValueConfigSubOpSetDispUnit(const Acq::Unit &oldUnit, const Acq::Unit &newUnit);
};

// A value edit bound to an HLConfigUnitDispValue: the value is typed in any unit of the value's list and the
// chosen unit is kept in the configuration as its display unit.
class HLUnitDisplayValueConfigWidget : public HLMultiUnitValueEdit, public HLEmbeddedEditor<HLConfigUnitDispValue>
{
    Q_OBJECT
public:
    explicit HLUnitDisplayValueConfigWidget(QWidget *parent = nullptr);

    // Without editEnabled value and unit are read-only and no edit is made; a null config unbinds.
    void setConfig(HLConfigUnitDispValue *config, bool editEnabled = true);
    HLConfigUnitDispValue *valueConfig() const { return m_config; }
    bool isEditEnabled() const { return m_editEnabled; }
    void setEditEnabled(bool enabled);

public slots:
    void uiUpdate();
    void setCfgValue();
    void setCfgUnit();

protected:
    HLConfigUnitDispValue *editedValue() const override { return m_config; }

private:
    void showConfig();

    QPointer<HLConfigUnitDispValue> m_config;
    QMetaObject::Connection m_configConnection;
    bool m_updating = false;
    bool m_editEnabled = true;
};

#endif // HLUNITDISPLAYVALUECONFIGWIDGET_H
