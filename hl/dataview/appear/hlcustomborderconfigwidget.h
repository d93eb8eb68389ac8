#ifndef HLCUSTOMBORDERCONFIGWIDGET_H
#define HLCUSTOMBORDERCONFIGWIDGET_H

#include "hl/dataview/appear/hlpenconfigwidget.h"

class HLDoubleSpinBox;

// The custom border editor's edits, handed to its host.
using HLCustomBorderConfigSubOp = HLEmbeddedEdit<HLConfigCustomBorder>;
using HLCustomBorderConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigCustomBorder>;
using HLCustomBorderConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigCustomBorder>;
using HLCustomBorderConfigWidgetOpFinishUpdater = HLCustomBorderConfigSubOp::Show;

// "border_radius", "Change %1 radius from %2 to %3"; radii equal but for 1e-12 of their size change nothing.
struct HLCustomBorderConfigSubOpSetRadius : HLCustomBorderConfigSubOp
{
    HLCustomBorderConfigSubOpSetRadius(double oldRadius, double newRadius);
};

// The host of the embedded pen editor: its changes seen from the border, key prefix "cborder_pen_", the owner's name
// passed on unchanged; after undo and redo the pen editor gets the focus.
using HLCustomBorderConfigOpPen = HLEmbeddedSubHost<HLConfigCustomBorder, HLConfigPen>;
using HLCustomBorderConfigOpExecPen = HLCustomBorderConfigOpPen;

// A border a graph draws itself: its line (a pen) and corner radius. Changes go to the owner's host. Read-only and
// connected to nothing while editing is disabled. GUI thread only.
class HLCustomBorderConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigCustomBorder>
{
    Q_OBJECT
public:
    explicit HLCustomBorderConfigWidget(QWidget *parent = nullptr);
    ~HLCustomBorderConfigWidget() override;

    // config is not owned and may be null.
    void init(HLConfigCustomBorder *config, bool editEnabled);
    HLConfigCustomBorder *borderConfig() const { return static_cast<HLConfigCustomBorder *>(config()); }
    HLPenConfigWidget *penEditor() const { return m_pen; }
    HLDoubleSpinBox *radiusBox() const { return m_radius; }
    // The background behind the border, for the pen's preview.
    void setPreviewBackground(HLStoredObject *background) { m_pen->setPreviewBackground(background); }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    // Builds the change from the spin box; nothing unless modifyAllowed().
    void setRadius();

protected:
    HLConfigCustomBorder *editedValue() const override { return borderConfig(); }

private:
    QLabel *m_lineLabel;
    HLPenConfigWidget *m_pen;
    QLabel *m_radiusLabel;
    HLDoubleSpinBox *m_radius;
    HLCustomBorderConfigOpPen m_penHost;
    QMetaObject::Connection m_radiusConnection;
};

#endif // HLCUSTOMBORDERCONFIGWIDGET_H
