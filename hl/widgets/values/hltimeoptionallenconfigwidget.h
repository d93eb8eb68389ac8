#ifndef HLTIMEOPTIONALLENCONFIGWIDGET_H
#define HLTIMEOPTIONALLENCONFIGWIDGET_H

#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

class HLMultiUnitValueEdit;
class HLTimeFormat;
class HLTimeOptionalLenConfigWidget;
class QCheckBox;

using HLTimeOptionalLenConfigSubOp = HLEmbeddedEdit<HLConfigTimeOptionalLen>;
using HLTimeOptionalLenConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigTimeOptionalLen>;
using HLTimeOptionalLenConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigTimeOptionalLen>;
using HLTimeOptionalLenConfigWidgetFinishUpdater = HLTimeOptionalLenConfigSubOp::Show;

struct HLTimeOptionalLenConfigSubOpSetEnabled : HLTimeOptionalLenConfigSubOp
{
    HLTimeOptionalLenConfigSubOpSetEnabled(const HLConfigTimeOptionalLen &config, bool enabled);
};
// The description gives both lengths as the length's format and display unit show them now.
struct HLTimeOptionalLenConfigSubOpSetLenValue : HLTimeOptionalLenConfigSubOp
{
    HLTimeOptionalLenConfigSubOpSetLenValue(const HLConfigTimeOptionalLen &config, HLRelTime len);
};
struct HLTimeOptionalLenConfigSubOpSetLenTimeUnit : HLTimeOptionalLenConfigSubOp
{
    HLTimeOptionalLenConfigSubOpSetLenTimeUnit(const HLConfigTimeOptionalLen &config, const Acq::Unit &unit);
};

// An optional time length: the length with its display unit, and a box that switches it on.
class HLTimeOptionalLenConfigWidget : public HLBaseConfigWidget,
                                      public HLEmbeddedEditor<HLConfigTimeOptionalLen>
{
    Q_OBJECT
public:
    explicit HLTimeOptionalLenConfigWidget(QWidget *parent = nullptr);

    // config is never null; without editEnabled the controls only show the length.
    void setConfig(HLConfigTimeOptionalLen *config, bool editEnabled);
    HLConfigTimeOptionalLen *lenConfig() const { return static_cast<HLConfigTimeOptionalLen *>(config()); }
    HLMultiUnitValueEdit *lenEdit() const { return m_len; }
    QCheckBox *enabledBox() const { return m_en; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;

public slots:
    void setLenEnabled();
    void setTimeLen();
    void setTimeUnit();

protected:
    HLConfigTimeOptionalLen *editedValue() const override { return lenConfig(); }

private:
    void updateEditState();

    HLMultiUnitValueEdit *m_len;
    QCheckBox *m_en;
    bool m_settingUnits = false;
};

#endif // HLTIMEOPTIONALLENCONFIGWIDGET_H
