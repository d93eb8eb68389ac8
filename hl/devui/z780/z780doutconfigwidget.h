#ifndef Z780DOUTCONFIGWIDGET_H
#define Z780DOUTCONFIGWIDGET_H

#include "hl/devui/mbxout/mbxoutchannelsmodels.h"
#include "hl/devui/mbxout/mbxoutchannelswidget.h"

class QCheckBox;

// The Z780 digital output table: En, Channel, Custom name, then the asynchronous pair "Init value" and "Source
// channel", then the synchronous "Signal"; one row per line.
class Z780DOutChannelsModel : public MBXDigOutAsyncChannelsModel
{
    Q_OBJECT
public:
    explicit Z780DOutChannelsModel(QObject *parent = nullptr);

    int asyncFirstColumn() const { return m_asyncFirst; }
    // One past the asynchronous pair.
    int asyncEndColumn() const { return m_asyncEnd; }
    int syncColumn() const { return m_sync; }

public slots:
    // The asynchronous pair hidden and the signal shown in synchronous output, the reverse otherwise.
    void updateViewColumns(QTableView *view, bool sync);

private:
    int m_asyncFirst;
    int m_asyncEnd;
    int m_sync;
};

// "Discrete outputs" of the Z780 output page: "Syncronous Mode" (one Z780DOutConfigOpSetSyncMode a click) over the
// table, whose columns follow the configured flag at every refresh, edit and restored view state. View state group
// "Z780DOutConfigWidget" ("ChannelsView"). GUI thread only.
class Z780DOutConfigWidget : public MBXOutChannelsWidget
{
    Q_OBJECT
public:
    explicit Z780DOutConfigWidget(QWidget *parent = nullptr);

    // Binds the table and the check box once.
    void setDevice(HLConfigDevice *device, bool editEnabled);
    void updateFromConfig() override;

    Z780DOutChannelsModel *doutModel() { return &m_model; }
    QCheckBox *syncModeBox() const { return m_syncMode; }

public slots:
    void setSyncMode();

protected:
    HLDevChannelsConfigModel *channelsModel() override { return &m_model; }
    void rebuild(HLConfigDevice *device) override { m_model.setOutDigConfig(device); }
    bool isSyncOutput() const override;
    void updateViewColumns(bool sync) override;

private:
    Z780DOutChannelsModel m_model;
    QCheckBox *m_syncMode;
};

#endif // Z780DOUTCONFIGWIDGET_H
