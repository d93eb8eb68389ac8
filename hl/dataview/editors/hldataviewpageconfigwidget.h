#ifndef HLDATAVIEWPAGECONFIGWIDGET_H
#define HLDATAVIEWPAGECONFIGWIDGET_H

#include "hl/dataview/appear/hloptionalbackgroundconfigwidget.h"
#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/edit/hlbaseconfigwidget.h"

#include <QPointer>

#include <memory>

class HLConfigDataviewLayoutElement;
class HLConfigDataviewPage;
class HLDataviewLayoutConfigWidget;
class HLDataviewPageConfigWidget;
class HLSideToolBarCtl;
class QGroupBox;
class QLabel;
class QTabWidget;

// After an undo or a redo of a background change: the page's "Appearance" tab with the background editor showing
// the value now in force.
class HLDataviewOpPageBgFinishTrackerBg : public HLDataviewOpPageBgFinishTracker
{
public:
    using HLDataviewOpPageBgFinishTracker::HLDataviewOpPageBgFinishTracker;
    HLDataviewOpPageBgFinishTrackerBg(const HLDataviewOpPageBgFinishTrackerBg &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;
};

// The background editor's host: each change becomes a snapshot edit of the shown page's background, found again by
// the page's id, named "page \"<title>\" background", merge key "dv_page" and the change's own (so merged only with a
// change of the same setting of the same page); dropped while no page is shown.
class HLDataviewPageConfigOpExecBg final : public HLEmbeddedEditPage<HLConfigOptionalBackground>
{
public:
    explicit HLDataviewPageConfigOpExecBg(HLDataviewPageConfigWidget *editor)
        : m_editor(editor)
    {}

    // Binds the background editor to the shown page's background with editEnabled and sets this host.
    void setEditEnabled(bool editEnabled);
    bool submit(HLOptionalBackgroundConfigSubOp edit) override;

protected:
    FindValue valueFinder() const override;
    FindEditor editorFinder() const override;
    QString valueName() const override;
    HLEditFocusKey focusKey() const override;

private:
    HLDataviewPageConfigWidget *m_editor;
};

// A change of a page's custom background.
using HLDataviewPageConfigOpBg = HLEmbeddedSnapshotOp;

// The current page: its grid of visual elements ("Visual Elements", the layout editor with its tool bar) and its
// custom background ("Appearance"). The grid's selection goes to the element editor; the tab shown last comes back
// next time. Disabled as a whole while editing is disabled. GUI thread only.
class HLDataviewPageConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLDataviewPageConfigWidget(QWidget *parent = nullptr);
    ~HLDataviewPageConfigWidget() override;

    // Called once by the panel.
    void init(bool editEnabled);
    HLConfigDataviewPage *page() const { return m_page; }
    // The element selected in the grid, or null.
    HLConfigDataviewLayoutElement *currentElement() const;
    // Shows "Visual Elements" and selects the element's row; nothing for an element of another grid.
    void selectElement(HLConfigDataviewLayoutElement *element);
    // Shows "Appearance" and focuses the background editor.
    void showAppearance();

    HLOptionalBackgroundConfigWidget *backgroundEditor() const { return m_bg; }
    HLDataviewLayoutConfigWidget *layoutEditor() const { return m_lout; }
    QGroupBox *groupBox() const { return m_groupBox; }
    QTabWidget *tabs() const { return m_tabs; }
    // Null before init.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }

    void retranslateUi() override;

signals:
    void currentElementChanged(HLConfigDataviewLayoutElement *element);

public slots:
    // Not owned; null shows nothing.
    void setPage(HLConfigDataviewPage *page);
    void onPageRemoved(HLConfigDataviewPage *page);
    void updateTitle();

private:
    // Without a page the background editor lets go of its background.
    void bindBackground();

    QPointer<HLConfigDataviewPage> m_page;
    std::unique_ptr<HLDataviewPageConfigOpExecBg> m_execBg;
    QGroupBox *m_groupBox;
    QTabWidget *m_tabs;
    QWidget *m_tabLout;
    QWidget *m_tabAppear;
    HLDataviewLayoutConfigWidget *m_lout;
    QLabel *m_bgLabel;
    HLOptionalBackgroundConfigWidget *m_bg;
    HLSideToolBarCtl *m_toolBar = nullptr;
};

#endif // HLDATAVIEWPAGECONFIGWIDGET_H
