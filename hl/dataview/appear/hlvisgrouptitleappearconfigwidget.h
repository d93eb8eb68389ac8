#ifndef HLVISGROUPTITLEAPPEARCONFIGWIDGET_H
#define HLVISGROUPTITLEAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/widgets/values/hlenumvaluebox.h"

#include <QPointer>

class HLHorizontalAlignmentBox;
class QCheckBox;
class QLabel;

Q_DECLARE_METATYPE(const HLConfigVisGroupTitleOverlayPosition *)

// Where the group title sits relative to the border: outside, over, inside; "Over" at construction.
class HLGroupTitleOverlayPosiotionBox : public HLEnumValueBox<HLConfigVisGroupTitleOverlayPosition>
{
    Q_OBJECT
public:
    explicit HLGroupTitleOverlayPosiotionBox(QWidget *parent = nullptr);
};

// The group title editor's edits, handed to its host; none merges.
using HLVisGroupTitleAppearConfigSubOp = HLEmbeddedEdit<HLConfigVisGroupTitleAppear>;
using HLVisGroupTitleAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigVisGroupTitleAppear>;
using HLVisGroupTitleAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigVisGroupTitleAppear>;
using HLVisGroupTitleAppearConfigWidgetOpFinishUpdater = HLVisGroupTitleAppearConfigSubOp::Show;

// "group_title_visible", "%2 %1 display".
struct HLVisGroupTitleAppearConfigSubOpSetVisible : HLVisGroupTitleAppearConfigSubOp
{
    HLVisGroupTitleAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible);
};

// "group_title_halign", "%1 horizontal alignment change from '%2' to '%3'".
struct HLVisGroupTitleAppearConfigSubOpSetHAlign : HLVisGroupTitleAppearConfigSubOp
{
    HLVisGroupTitleAppearConfigSubOpSetHAlign(const HLConfigHorizontalAlignment &oldValue,
                                              const HLConfigHorizontalAlignment &newValue);
};

// "group_title_overlay_pos", "%1 relative to border position change from '%2' to '%3'".
struct HLVisGroupTitleAppearConfigSubOpSetOverlayPos : HLVisGroupTitleAppearConfigSubOp
{
    HLVisGroupTitleAppearConfigSubOpSetOverlayPos(const HLConfigVisGroupTitleOverlayPosition &oldValue,
                                                  const HLConfigVisGroupTitleOverlayPosition &newValue);
};

// The host of the embedded text style editor: key prefix "textstyle_", the owner's name passed on unchanged.
using HLVisGroupTitleAppearConfigOpTextStyle = HLEmbeddedSubHost<HLConfigVisGroupTitleAppear, HLConfigTextStyle>;
using HLVisGroupTitleAppearConfigOpExecTextStyle = HLVisGroupTitleAppearConfigOpTextStyle;

// A group's title: shown or not, its text style, alignment and position relative to the border (enabled only while
// the group's border, watched but never edited here, is visible). Changes go to the owner's host. Disabled or
// read-only and connected to nothing while editing is disabled. GUI thread only.
class HLVisGroupTitleAppearConfigWidget : public HLBaseConfigWidget,
                                          public HLEmbeddedEditor<HLConfigVisGroupTitleAppear>
{
    Q_OBJECT
public:
    explicit HLVisGroupTitleAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisGroupTitleAppearConfigWidget() override;

    // config and border are not owned and may be null.
    void init(HLConfigVisGroupTitleAppear *config, HLConfigWidgetBorder *border, bool editEnabled);
    HLConfigVisGroupTitleAppear *titleConfig() const { return static_cast<HLConfigVisGroupTitleAppear *>(config()); }
    QCheckBox *visibleBox() const { return m_visible; }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_textStyle; }
    HLHorizontalAlignmentBox *alignmentBox() const { return m_halign; }
    HLGroupTitleOverlayPosiotionBox *positionBox() const { return m_overlayPos; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    // Build the change from the control's value; nothing unless modifyAllowed().
    void setTitleVisability();
    void setHorizontalAlignment();
    void setOverlayPos();
    // Enables the position box while editing with a visible border.
    void updateBorderState();

protected:
    HLConfigVisGroupTitleAppear *editedValue() const override { return titleConfig(); }

private:
    QCheckBox *m_visible;
    HLTextStyleConfigWidget *m_textStyle;
    HLHorizontalAlignmentBox *m_halign;
    HLGroupTitleOverlayPosiotionBox *m_overlayPos;
    QList<QLabel *> m_labels;
    QPointer<HLConfigWidgetBorder> m_border;
    HLVisGroupTitleAppearConfigOpTextStyle m_styleHost;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLVISGROUPTITLEAPPEARCONFIGWIDGET_H
