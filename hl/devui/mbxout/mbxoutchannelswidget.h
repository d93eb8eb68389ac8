#ifndef MBXOUTCHANNELSWIDGET_H
#define MBXOUTCHANNELSWIDGET_H

#include "hl/devui/mbxout/mbxoutchannelsmodels.h"
#include "hl/edit/hlbaseconfigwidget.h"

class HLConfigDevice;
class HLDevChannelsConfigView;
class QGroupBox;

// A group box holding one output channel table of a crate module (DAC channels or digital output lines), a part
// of the module's page: bound once (setDevice), refreshed with the device; the table shows "Signal" while the
// module outputs synchronously and "Init value" otherwise, also after a restored header state. The view state is
// kept in the group named after the derived class. GUI thread only.
class MBXOutChannelsWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    // Rebuilds the rows, attaches the table with the edit flag and refreshes.
    void setDevice(HLConfigDevice *device, bool editEnabled);
    bool selectChannel(const QString &configKey);

    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;

    HLConfigDevice *device() const { return m_device; }
    QGroupBox *group() const { return m_group; }
    HLDevChannelsConfigView *channelsView() const { return m_view; }

protected:
    MBXOutChannelsWidget(QWidget *parent, const QString &title);

    // The table's height flags for setDevice (TableHeightUpdater::Flag; none by default).
    void setHeightUpdateFlags(int flags) { m_heightFlags = flags; }

    virtual HLDevChannelsConfigModel *channelsModel() = 0;
    virtual void rebuild(HLConfigDevice *device) = 0;
    // Whether the device's output runs synchronously now.
    virtual bool isSyncOutput() const = 0;
    // The column rule on the table.
    virtual void updateViewColumns(bool sync) = 0;

private:
    HLConfigDevice *m_device = nullptr;
    QGroupBox *m_group;
    HLDevChannelsConfigView *m_view;
    int m_heightFlags = 0;
};

#endif // MBXOUTCHANNELSWIDGET_H
