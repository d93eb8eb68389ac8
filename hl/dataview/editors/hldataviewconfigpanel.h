#ifndef HLDATAVIEWCONFIGPANEL_H
#define HLDATAVIEWCONFIGPANEL_H

#include "hl/widgets/hlbasewidget.h"

class HLBaseConfigWidget;
class HLConfig;
class HLConfigDataview;
class HLConfigDataviewLayout;
class HLConfigDataviewLayoutElement;
class HLConfigDataviewPage;
class HLConfigDataviewWindow;
class HLDataviewElementConfigWidget;
class HLDataviewPageConfigWidget;
class HLDataviewPagesListConfigWidget;
class HLDataviewWindowPositionConfigWidget;
class HLDataviewWindowsListConfigWidget;
class QSplitter;

// The configurator's "Visualization" page: the windows of the script's data view, the current window's position
// and pages on the left; the current page's grid and the selected element's editor on the right. It holds no data
// and makes no edits itself: it binds the editors and chains their selections (a window shows its pages and
// position, a page its grid, a grid row its element's editor), and brings an item back into view for the
// operations' finish trackers. GUI thread only.
class HLDataviewConfigPanel : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDataviewConfigPanel(QWidget *parent = nullptr);
    ~HLDataviewConfigPanel() override;

    // Called once, with the configuration (not owned, outlives the panel): edits its primary data view.
    void init(HLConfig *config, bool editEnabled);
    HLConfigDataview *dataview() const { return m_dataview; }

    void showWindow(HLConfigDataviewWindow *window);
    void showPage(HLConfigDataviewPage *page);
    // The page holding the layout; for a nested layout also its group element.
    void showLayout(HLConfigDataviewLayout *layout);
    // Shows the element's window, page and grid row; the editor now showing the element, or null.
    HLBaseConfigWidget *showElement(HLConfigDataviewLayoutElement *element);

    QSplitter *verticalSplitter() const { return m_verticalSplitter; }
    QSplitter *elemConfigSplitter() const { return m_elemConfigSplitter; }
    HLDataviewWindowsListConfigWidget *windowsList() const { return m_windowsList; }
    HLDataviewWindowPositionConfigWidget *windowPos() const { return m_windowPos; }
    HLDataviewPagesListConfigWidget *pagesList() const { return m_pagesList; }
    HLDataviewPageConfigWidget *pageConfig() const { return m_pageConfig; }
    HLDataviewElementConfigWidget *elementConfig() const { return m_elementConfig; }

private:
    HLConfigDataview *m_dataview = nullptr;
    QSplitter *m_verticalSplitter;
    QSplitter *m_elemConfigSplitter;
    HLDataviewWindowsListConfigWidget *m_windowsList;
    HLDataviewWindowPositionConfigWidget *m_windowPos;
    HLDataviewPagesListConfigWidget *m_pagesList;
    HLDataviewPageConfigWidget *m_pageConfig;
    HLDataviewElementConfigWidget *m_elementConfig;
};

#endif // HLDATAVIEWCONFIGPANEL_H
