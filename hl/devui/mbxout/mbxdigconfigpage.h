#ifndef MBXDIGCONFIGPAGE_H
#define MBXDIGCONFIGPAGE_H

#include "hl/devui/hldeviceconfigpage.h"

class HLDevChannelsConfigModel;
class HLDevChannelsConfigView;
class QVBoxLayout;

// The page of a crate module with one digital line table: the label over the table, then a spacer; a derived page
// appends its own rows below. The table's state is kept as "TableView" in the group named after the page's object
// name. GUI thread only.
class MBXDigConfigPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    bool selectChannel(const QString &configKey) override;
    void saveUiState() override;
    void restoreUiState() override;

    HLDevChannelsConfigView *channelsView() const { return m_view; }

protected:
    MBXDigConfigPage(QWidget *parent, const QString &name, const QString &label);

    // Attaches model to the table with the page's edit flag.
    void attachModel(HLDevChannelsConfigModel *model);
    QVBoxLayout *pageLayout() const { return m_layout; }

private:
    QVBoxLayout *m_layout;
    HLDevChannelsConfigView *m_view;
};

#endif // MBXDIGCONFIGPAGE_H
