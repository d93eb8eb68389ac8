#ifndef HLDEVICELISTSYNCCHANGEREFDIALOG_H
#define HLDEVICELISTSYNCCHANGEREFDIALOG_H

#include "hl/config/devices/hlconfigdevice.h"

#include <QDialog>

class HLConfigDevicesCtl;
class HLDeviceConChangeRefModel;
class QDialogButtonBox;
class QTreeView;

// Chooses the detected device a configured device is to refer to from now on: the detected devices of its type
// that are free or already its own, under their parents; the one it refers to now is preselected. Ok only for a
// device of the same type; a double click on one accepts. GUI thread only.
class HLDeviceListSyncChangeRefDialog : public QDialog
{
    Q_OBJECT
public:
    HLDeviceListSyncChangeRefDialog(QWidget *parent, HLConfigDevicesCtl *devices,
                                    const HLConfigDeviceStateRefList &states, HLConfigDevice *device);
    // Saves the dialog size.
    ~HLDeviceListSyncChangeRefDialog() override;

    // The entry of the first selected row, or null.
    QSharedPointer<HLConfigDeviceStateRef> selectedStateRef() const;

    QTreeView *devTree() const { return m_devTree; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    HLDeviceConChangeRefModel *model() const { return m_model; }

public slots:
    void selectionChanged();
    void onDoubleClick();

private:
    HLDeviceConChangeRefModel *m_model;
    QTreeView *m_devTree;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLDEVICELISTSYNCCHANGEREFDIALOG_H
