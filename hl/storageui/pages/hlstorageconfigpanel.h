#ifndef HLSTORAGECONFIGPANEL_H
#define HLSTORAGECONFIGPANEL_H

#include "hl/edit/hlbaseconfigwidget.h"

class HLConfig;
class HLStorageChannelsConfigPage;
class HLStorageDirConfigWidget;
class HLStorageGroupsConfigPage;
class HLStorageWriteCtrlConfigPage;
class QLabel;
class QTabWidget;

// The configurator's "Storage" page: the store directory over the tabs "All channels", "Storage groups" and
// "Write control". Every edit is an undoable operation whose undo and redo bring this page and the edited control
// back into view. Keeps its current tab in the view state. GUI thread only.
class HLStorageConfigPanel : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLStorageConfigPanel(QWidget *parent = nullptr);
    ~HLStorageConfigPanel() override;

    // Binds every part to the configuration's storage module (config may be null: the page shows nothing);
    // binding again replaces the previous binding.
    void setConfig(HLConfig *config, bool editEnabled);

    void setCurrentPage(QWidget *tab);
    // Gives the directory line the focus with the cursor at position.
    void focusStoreDir(int position);

    HLStorageDirConfigWidget *storeDir() const { return m_storeDir; }
    QTabWidget *pages() const { return m_pages; }
    HLStorageChannelsConfigPage *channelsPage() const { return m_channels; }
    HLStorageGroupsConfigPage *groupsPage() const { return m_groups; }
    HLStorageWriteCtrlConfigPage *writeCtrlPage() const { return m_writeCtl; }

    void retranslateUi() override;

private:
    QLabel *m_label;
    HLStorageDirConfigWidget *m_storeDir;
    QTabWidget *m_pages;
    HLStorageChannelsConfigPage *m_channels;
    HLStorageGroupsConfigPage *m_groups;
    HLStorageWriteCtrlConfigPage *m_writeCtl;
};

#endif // HLSTORAGECONFIGPANEL_H
