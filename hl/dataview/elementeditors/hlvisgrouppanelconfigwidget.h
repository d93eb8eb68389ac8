#ifndef HLVISGROUPPANELCONFIGWIDGET_H
#define HLVISGROUPPANELCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/elements/hlvisgrouppanelconfig.h"
#include "hl/edit/hlembeddededit.h"

class HLAlignmentConfigWidget;
class HLConfigAlignment;
class HLConfigTitle;
class HLConfigVisGroupAppear;
class HLDataviewElementConfigWidget;
class HLDataviewLayoutConfigWidget;
class HLSideToolBarCtl;
class HLTitleConfigWidget;
class HLVisGroupAppearConfigWidget;
class HLVisGroupPanelConfigWidget;
class HLVScrollTransparentArea;
class QGroupBox;
class QLabel;
class QSplitter;
class QTabWidget;

// The title editor's edits inside the group's: key prefix "title_", the group's name passed on (the title editor
// adds " title" itself).
using HLVisGroupPanelGenConfigOpTitle = HLEmbeddedSubHost<HLVisGroupPanelConfig, HLConfigTitle>;
using HLVisGroupPanelGenConfigOpExecTitle = HLVisGroupPanelGenConfigOpTitle;
// The alignment ("align_") and group appearance ("group_") editors' edits inside the appearance's, named "%1 panel".
using HLVisGroupPanelAppearConfigOpAlign = HLEmbeddedSubHost<HLVisGroupPanelAppearConfig, HLConfigAlignment>;
using HLVisGroupPanelAppearConfigOpExecAlign = HLVisGroupPanelAppearConfigOpAlign;
using HLVisGroupPanelAppearConfigOpGroup = HLEmbeddedSubHost<HLVisGroupPanelAppearConfig, HLConfigVisGroupAppear>;
using HLVisGroupPanelAppearConfigOpExecGroup = HLVisGroupPanelAppearConfigOpGroup;

// The group's edits: of the group itself from "General" ("ve_group_gen_") and of its appearance from "Appearance"
// ("ve_group_appear_"), shown on their tab after undo and redo.
using HLVisGroupPanelConfigOpExecGen =
    HLDataviewElementConfigOpSubExec<HLVisGroupPanelConfig, HLVisGroupPanelConfig, HLVisGroupPanelConfigWidget>;
using HLVisGroupPanelConfigOpGen = HLVisGroupPanelConfigOpExecGen;
using HLVisGroupPanelConfigOpBgFinishTrackerGen = HLVisGroupPanelConfigOpExecGen::Tracker;
using HLVisGroupPanelConfigOpExecAppear =
    HLDataviewElementConfigOpSubExec<HLVisGroupPanelConfig, HLVisGroupPanelAppearConfig, HLVisGroupPanelConfigWidget>;
using HLVisGroupPanelConfigOpAppear = HLVisGroupPanelConfigOpExecAppear;
using HLVisGroupPanelConfigOpBgFinishTrackerAppear = HLVisGroupPanelConfigOpExecAppear::Tracker;

// "Visual Elements": the nested layout's editor with its tool bar beside the nested elements' editor stack. The
// layout's add dialog offers the group element kinds. Its edits are the data view's and the nested elements' own.
class HLVisGroupPanelLoutConfigWidget final : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLVisGroupPanelLoutConfigWidget(QWidget *parent = nullptr);
    ~HLVisGroupPanelLoutConfigWidget() override;

    void init(HLVisGroupPanelConfig *config, bool editEnabled);
    HLDataviewLayoutConfigWidget *layoutEditor() const { return m_lout; }
    HLDataviewElementConfigWidget *elementEditor() const { return m_elements; }
    QSplitter *splitter() const { return m_splitter; }

    void saveUiState() override;
    void restoreUiState() override;

private:
    QSplitter *m_splitter;
    QWidget *m_loutGroup;
    HLDataviewLayoutConfigWidget *m_lout;
    HLDataviewElementConfigWidget *m_elements;
    HLSideToolBarCtl *m_toolBar = nullptr;
};

// "General": the group's title.
class HLVisGroupPanelGenConfigWidget final : public HLBaseConfigWidget, public HLEmbeddedEditor<HLVisGroupPanelConfig>
{
    Q_OBJECT
public:
    explicit HLVisGroupPanelGenConfigWidget(QWidget *parent = nullptr);
    ~HLVisGroupPanelGenConfigWidget() override;

    void init(HLVisGroupPanelConfig *config, bool editEnabled);
    HLTitleConfigWidget *titleEditor() const { return m_title; }

    void retranslateUi() override;

protected:
    HLVisGroupPanelConfig *editedValue() const override;

private:
    QLabel *m_titleLabel;
    HLTitleConfigWidget *m_title;
    HLVisGroupPanelGenConfigOpTitle m_titleHost;
};

// "Appearance": the box's look and, below, "Panel alignment".
class HLVisGroupPanelAppearConfigWidget final : public HLBaseConfigWidget,
                                                public HLEmbeddedEditor<HLVisGroupPanelAppearConfig>
{
    Q_OBJECT
public:
    explicit HLVisGroupPanelAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisGroupPanelAppearConfigWidget() override;

    void init(HLVisGroupPanelAppearConfig *config, bool editEnabled);
    HLVisGroupAppearConfigWidget *groupEditor() const { return m_group; }
    HLAlignmentConfigWidget *alignmentEditor() const { return m_align; }

    void retranslateUi() override;

protected:
    HLVisGroupPanelAppearConfig *editedValue() const override;

private:
    HLVisGroupAppearConfigWidget *m_group;
    QGroupBox *m_alignGroup;
    HLAlignmentConfigWidget *m_align;
    HLVisGroupPanelAppearConfigOpAlign m_alignHost;
    HLVisGroupPanelAppearConfigOpGroup m_groupHost;
};

// The editor of an elements group: "Visual Elements", "General" and "Appearance". It opens on "Visual Elements"
// the first time, then on the tab shown last (group "HLVisGroupPanelConfigWidget"). GUI thread only.
class HLVisGroupPanelConfigWidget final : public HLDataviewVisualElementConfigWidget
{
    Q_OBJECT
public:
    HLVisGroupPanelConfigWidget(QWidget *parent, HLVisGroupPanelConfig *config, bool editEnabled);
    ~HLVisGroupPanelConfigWidget() override;

    enum Page { ElementsPage, GeneralPage, AppearancePage };

    QTabWidget *tabs() const { return m_tabs; }
    HLVisGroupPanelLoutConfigWidget *layoutPage() const { return m_lout; }
    HLVisGroupPanelGenConfigWidget *generalPage() const { return m_gen; }
    HLVisGroupPanelAppearConfigWidget *appearancePage() const { return m_appear; }
    // The page shown.
    QWidget *showPage(Page page);

    HLBaseConfigWidget *showChildElement(HLConfigDataviewLayoutElement *element) override;
    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

private:
    QTabWidget *m_tabs;
    HLVisGroupPanelLoutConfigWidget *m_lout;
    HLVisGroupPanelGenConfigWidget *m_gen;
    HLVScrollTransparentArea *m_scroll;
    HLVisGroupPanelAppearConfigWidget *m_appear;
    HLVisGroupPanelConfigOpExecGen m_execGen;
    HLVisGroupPanelConfigOpExecAppear m_execAppear;
};

#endif // HLVISGROUPPANELCONFIGWIDGET_H
