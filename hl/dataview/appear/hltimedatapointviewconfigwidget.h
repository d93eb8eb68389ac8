#ifndef HLTIMEDATAPOINTVIEWCONFIGWIDGET_H
#define HLTIMEDATAPOINTVIEWCONFIGWIDGET_H

#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/core/hlreltime.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/values/hlenumvaluebox.h"

#include <QList>

class HLMultiUnitValueEdit;
class QCheckBox;
class QLabel;
namespace Acq {
class Unit;
}

Q_DECLARE_METATYPE(const HLTimeDataProviderPlugin *)

// The view modes of a point view, in their order; "Value at interval end" at construction.
class HLTimeDataViewModeBox : public HLComboBox
{
    Q_OBJECT
public:
    explicit HLTimeDataViewModeBox(QWidget *parent = nullptr);

    // Null when the current item holds none.
    const HLTimeDataProviderPlugin *currentDataViewMode() const;
    // Item 0 for a plugin no item holds.
    void setCurrentDataViewMode(const HLTimeDataProviderPlugin *plugin);
    void retranslateUi() override;
};

// The point view editor's edits, handed to its host; none merges.
using HLTimeDataPointViewConfigSubOp = HLEmbeddedEdit<HLConfigTimeDataPointView>;
using HLTimeDataPointViewConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigTimeDataPointView>;
using HLTimeDataPointViewConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigTimeDataPointView>;
using HLTimeDataPointViewConfigWidgetOpFinishUpdater = HLTimeDataPointViewConfigSubOp::Show;

// "ptdataview_viewmode", "Change %1 value view mode from '%2' to '%3'". Undo and redo set the mode again, so the
// provider's own settings start from the mode's defaults (the interpolation flag carried over).
struct HLTimeDataPointViewConfigOpSetDataViewMode : HLTimeDataPointViewConfigSubOp
{
    HLTimeDataPointViewConfigOpSetDataViewMode(const HLTimeDataProviderPlugin &oldMode,
                                               const HLTimeDataProviderPlugin &newMode);
};

// "ptdataview_interpol", "%2 %1 data linear interpolation".
struct HLTimeDataPointViewConfigOpSetInterpolEnabled : HLTimeDataPointViewConfigSubOp
{
    HLTimeDataPointViewConfigOpSetInterpolEnabled(bool oldEnabled, bool newEnabled);
};

// "ptdataview_refrinterval_unit", "Change %1 refresh interval units from '%2' to '%3'".
struct HLTimeDataPointViewConfigOpSetRefreshIntervalUnit : HLTimeDataPointViewConfigSubOp
{
    HLTimeDataPointViewConfigOpSetRefreshIntervalUnit(const Acq::Unit &oldUnit, const Acq::Unit &newUnit);
};

// "ptdataview_refrinterval_val", "Change %1 data refresh interval from %2 to %3 %4", both lengths in unit.
struct HLTimeDataPointViewConfigOpSetRefreshIntervalValue : HLTimeDataPointViewConfigSubOp
{
    HLTimeDataPointViewConfigOpSetRefreshIntervalValue(HLRelTime oldLen, HLRelTime newLen, const Acq::Unit &unit);
};

// How an indicator takes its one value: the view mode, linear interpolation (a row only when the view allows it)
// and the refresh interval while acquiring. Changes go to the owner's host. Disabled or read-only and connected to
// nothing while editing is disabled. GUI thread only.
class HLTimeDataPointViewConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigTimeDataPointView>
{
    Q_OBJECT
public:
    explicit HLTimeDataPointViewConfigWidget(QWidget *parent = nullptr);

    // config is not owned and may be null.
    void init(HLConfigTimeDataPointView *config, bool editEnabled);
    HLConfigTimeDataPointView *viewConfig() const { return static_cast<HLConfigTimeDataPointView *>(config()); }
    HLTimeDataViewModeBox *modeBox() const { return m_viewMode; }
    QCheckBox *interpolBox() const { return m_interpol; }
    HLMultiUnitValueEdit *refreshEdit() const { return m_refresh; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    // Build the change from the control's value; nothing unless modifyAllowed().
    void setDataViewMode();
    void setInterpolMode();
    void setRtRefreshIntervalValue();
    void setRtRefreshIntervalUnit();

protected:
    HLConfigTimeDataPointView *editedValue() const override { return viewConfig(); }

private:
    QLabel *m_modeLabel;
    HLTimeDataViewModeBox *m_viewMode;
    QLabel *m_interpolLabel;
    QWidget *m_interpolRow;
    QCheckBox *m_interpol;
    QLabel *m_refreshLabel;
    HLMultiUnitValueEdit *m_refresh;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLTIMEDATAPOINTVIEWCONFIGWIDGET_H
