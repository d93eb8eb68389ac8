/*
 * Refers to a crate module by where it sits rather than by serial number. The slot is the single
 * piece of state added to DeviceRef, and the crate part comes from the parent reference passed to
 * the constructor. Matching, comparison, saving and the key are overrides of the base's virtual
 * methods.
 */
#ifndef ACQMBXMODULEREF_H
#define ACQMBXMODULEREF_H

#include "acq/devices/acqdeviceref.h"

#include <QCoreApplication>

namespace Acq {

class MBXCrateRef;

// A crate module: the crate's reference as parent plus the slot number (from 1).
class MBXModuleRef : public DeviceRef
{
    Q_DECLARE_TR_FUNCTIONS(Acq::MBXModuleRef)
public:
    MBXModuleRef(const DeviceInfo &info, const DeviceRef &crateRef, int slot);
    MBXModuleRef(const MBXModuleRef &other) = default;

    DeviceRef *clone() const override;
    int deviceMatch(const Device *dev) const override;
    bool isSameDevice(const DeviceRef &other) const override;
    bool isSameLocation(const DeviceRef &other) const override;
    bool serialBased() const override { return false; }
    bool autoDetectable() const override { return true; }
    QString refType() const override;
    // Zero-based index made from the one-based slot: slot 1 gives position 0, slot 5 gives 4.
    int position() const override { return m_slot - 1; }
    void save(QJsonObject &obj) const override;
    void load(const QJsonObject &obj) override;
    QString displayText() const override;
    QString key() const override;
    bool ifaceSignificant() const override { return true; }

    int slot() const { return m_slot; }
    // Stored without a range check, so the caller must pass 1 or more to keep position() from
    // going negative.
    void setSlot(int slot) { m_slot = slot; }

    static int slotFromJson(const QJsonObject &obj);
    static QString refTypeName();

private:
    int m_slot;
};

} // namespace Acq

#endif // ACQMBXMODULEREF_H
