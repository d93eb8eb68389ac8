#ifndef AXWCONFIGURATORPROCESSDATAPAGE_H
#define AXWCONFIGURATORPROCESSDATAPAGE_H

#include "hl/widgets/hlbasewidget.h"

class HLFrameSelectorsPanel;
class HLProcessChannelsPanel;
class QTabWidget;

// The configurator's "Data Processing" tab: Frames (the frame selectors panel) and Process Modules. Their panels
// receive the configuration through the pages control. Keeps the current sub-tab in the view state. GUI thread
// only.
class AXWConfiguratorProcessDataPage : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit AXWConfiguratorProcessDataPage(QWidget *parent = nullptr);
    ~AXWConfiguratorProcessDataPage() override;

    // Makes page current when it is one of the sub-tabs; false otherwise.
    bool showPage(QWidget *page);

    QTabWidget *pages() const { return m_pages; }
    HLFrameSelectorsPanel *frameSelectorsPanel() const { return m_frames; }
    HLProcessChannelsPanel *procChannelsPanel() const { return m_procChannels; }

    void retranslateUi() override;

private:
    QTabWidget *m_pages;
    HLFrameSelectorsPanel *m_frames;
    HLProcessChannelsPanel *m_procChannels;
};

#endif // AXWCONFIGURATORPROCESSDATAPAGE_H
