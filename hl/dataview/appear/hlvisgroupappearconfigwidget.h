#ifndef HLVISGROUPAPPEARCONFIGWIDGET_H
#define HLVISGROUPAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlborderconfigwidget.h"
#include "hl/dataview/appear/hloptionalbackgroundconfigwidget.h"
#include "hl/dataview/appear/hlvisgrouptitleappearconfigwidget.h"

class QGroupBox;

using HLVisGroupAppearConfigSubOp = HLEmbeddedEdit<HLConfigVisGroupAppear>;
using HLVisGroupAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigVisGroupAppear>;
using HLVisGroupAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigVisGroupAppear>;

// The hosts of the three embedded editors, seen from the group's appearance: the title ("title_", named
// "%1 title"), the border ("border_", the owner's name unchanged) and the background ("optbg_", "%1 background").
using HLVisGroupAppearConfigOpTitle = HLEmbeddedSubHost<HLConfigVisGroupAppear, HLConfigVisGroupTitleAppear>;
using HLVisGroupAppearConfigOpExecTitle = HLVisGroupAppearConfigOpTitle;
using HLVisGroupAppearConfigOpBorder = HLEmbeddedSubHost<HLConfigVisGroupAppear, HLConfigWidgetBorder>;
using HLVisGroupAppearConfigOpExecBorder = HLVisGroupAppearConfigOpBorder;
using HLVisGroupAppearConfigOpBackground = HLEmbeddedSubHost<HLConfigVisGroupAppear, HLConfigOptionalBackground>;
using HLVisGroupAppearConfigOpExecBackground = HLVisGroupAppearConfigOpBackground;

// A group box's look: "Title", "Border" and "Background", each an embedded editor whose changes go, prefixed, to the
// owner's host. GUI thread only.
class HLVisGroupAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigVisGroupAppear>
{
    Q_OBJECT
public:
    explicit HLVisGroupAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisGroupAppearConfigWidget() override;

    // config is not owned and may be null.
    void init(HLConfigVisGroupAppear *config, bool editEnabled);
    HLConfigVisGroupAppear *groupConfig() const { return static_cast<HLConfigVisGroupAppear *>(config()); }
    HLVisGroupTitleAppearConfigWidget *titleEditor() const { return m_title; }
    HLBorderConfigWidget *borderEditor() const { return m_border; }
    HLOptionalBackgroundConfigWidget *backgroundEditor() const { return m_bg; }
    QGroupBox *titleGroup() const { return m_titleGroup; }
    void focusBackground() { m_bg->setFocus(Qt::OtherFocusReason); }

    void retranslateUi() override;

protected:
    HLConfigVisGroupAppear *editedValue() const override { return groupConfig(); }

private:
    QGroupBox *m_titleGroup;
    QGroupBox *m_borderGroup;
    QGroupBox *m_bgGroup;
    HLVisGroupTitleAppearConfigWidget *m_title;
    HLBorderConfigWidget *m_border;
    HLOptionalBackgroundConfigWidget *m_bg;
    HLVisGroupAppearConfigOpTitle m_titleHost;
    HLVisGroupAppearConfigOpBorder m_borderHost;
    HLVisGroupAppearConfigOpBackground m_bgHost;
};

#endif // HLVISGROUPAPPEARCONFIGWIDGET_H
