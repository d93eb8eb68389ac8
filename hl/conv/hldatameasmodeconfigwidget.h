#ifndef HLDATAMEASMODECONFIGWIDGET_H
#define HLDATAMEASMODECONFIGWIDGET_H

#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

#include <QMetaType>

#include <functional>

class HLDataSpecMeasModeConfigWidget;

// A mode kind as item data of a choice.
Q_DECLARE_METATYPE(const HLDataSpecMeasModePlugin *)

// An edit of one special measurement mode; after undo and redo its show runs on the mode's editor.
using HLDataSpecMeasModeConfigSubOp = HLEmbeddedEdit<HLConfigDataSpecMeasMode>;
using HLDataSpecMeasModeConfigOpBgWgtUpdater = HLDataSpecMeasModeConfigSubOp::Show;

// Where a mode editor's edits go, with the mode they edit.
using HLDataSpecMeasModeConfigSubOpExecutor = HLEmbeddedValueExecutor<HLConfigDataSpecMeasMode>;

// Parameter editor of a measurement mode kind, attached by type id to HLPluginFamily<HLDataSpecMeasModePlugin>
// from hlConvRegister(): a new editor without parent (the caller owns it). GUI thread.
struct HLDataSpecMeasModeConfigWidgetHook
{
    using Factory = std::function<HLDataSpecMeasModeConfigWidget *(HLConfigDataSpecMeasMode *config, bool editEnabled)>;
};

// Base of a measurement mode's editor: hands its edits to the owner's executor.
class HLDataSpecMeasModeConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLDataSpecMeasModeConfigWidget(QWidget *parent, HLConfigDataSpecMeasMode *config, bool editEnabled);

    HLConfigDataSpecMeasMode *modeConfig() const { return m_mode; }
    // Installed by the owning editor; not owned.
    void setExecutor(HLDataSpecMeasModeConfigSubOpExecutor *executor) { m_executor = executor; }
    HLDataSpecMeasModeConfigSubOpExecutor *executor() const { return m_executor; }

    // To the executor, or without one applied at once and not recorded.
    void execOp(HLDataSpecMeasModeConfigSubOp edit);

    // The editor of config's kind (null when the kind has none).
    static HLDataSpecMeasModeConfigWidget *create(HLConfigDataSpecMeasMode *config, bool editEnabled);

private:
    HLConfigDataSpecMeasMode *m_mode;
    HLDataSpecMeasModeConfigSubOpExecutor *m_executor = nullptr;
};

#endif // HLDATAMEASMODECONFIGWIDGET_H
