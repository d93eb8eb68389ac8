#ifndef MBXMODULEMANUALADDWIDGET_H
#define MBXMODULEMANUALADDWIDGET_H

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldevicemanualaddstdwidget.h"

#include <QMetaType>

namespace Acq {
class DeviceInfo;
}
class HLComboBox;

// The form that puts a crate module into a free slot of a configured crate, or moves a configured module to
// another crate or slot: its modification, serial number, "Crate" (the configured crates with a free slot) and
// "Slot" (the free slots of that crate; the module being changed keeps its own). The crate chosen last is kept as
// its instance key under "LastCrate" in the view-state group "MBXModuleManualAddWidget" whenever the form
// closes. The configured devices must outlive the form. GUI thread only.
class MBXModuleManualAddWidget : public HLDeviceManualAddStdWidget
{
    Q_OBJECT
public:
    // changeDev: the configured module whose reference is changed (it opens on its crate), or null.
    MBXModuleManualAddWidget(QWidget *parent, HLConfig *config, const TypeList &types, HLConfigDevice *changeDev,
                             const QString &typesTitle);
    ~MBXModuleManualAddWidget() override;

    void retranslateUi() override;
    // The base form's answer, a crate and a slot chosen.
    bool isParamsValid() const override;
    // makeModuleRef with the chosen modification and serial number (caller owns); null without crate or slot.
    Acq::DeviceRef *createRef() const override;
    // A new Acq::MBXModuleRef of the information in the chosen crate and slot (caller owns); null without them.
    virtual Acq::DeviceRef *makeModuleRef(const Acq::DeviceInfo &info) const;

    HLComboBox *crateBox() const { return m_crateBox; }
    HLComboBox *slotBox() const { return m_slotBox; }
    const QString &lastCrateKey() const { return m_lastCrateKey; }

    static const QString &uiStateGroup();
    static const QString &lastCrateKeyName();

public slots:
    // Refills the slot list for the chosen crate.
    void updateSlotList();

private:
    bool isSlotFree(const HLConfigDevice *crate, int slot) const;
    bool isChangedSlot(const HLConfigDevice *crate, int slot) const;

    const Acq::DeviceRef *m_changedRef = nullptr;
    HLConfigDevice *m_changeDev;
    HLComboBox *m_crateBox;
    HLComboBox *m_slotBox;
    QString m_lastCrateKey;
};

Q_DECLARE_METATYPE(const HLConfigDevice *)

#endif // MBXMODULEMANUALADDWIDGET_H
