#ifndef HLDEVICESNAPSHOTOP_H
#define HLDEVICESNAPSHOTOP_H

#include "acq/core/acqstderrors.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceoptarget.h"
#include "hl/edit/hleditproperty.h"
#include "hl/edit/hlsnapshotop.h"

class HLDeviceConfigWidget;

// A snapshot edit of one configured device: the device is found again by its reference (HLDeviceOpTarget) and its
// stored form (settings and channels, not its children) is what undo and redo load; a device that is gone fails
// with HLErrors::deviceNotFound and nothing changes. After undo and redo the Devices page comes to the front, the
// device is selected and its configuration widget refreshed, the focus key's page shown (none when empty) and the
// editor named by its field focused (focusEditor). With refreshOnLoad the device's configuration is updated after
// every load (values derived from the edited one follow). GUI thread only.
class HLDeviceSnapshotOp : public HLSnapshotOp
{
public:
    HLDeviceSnapshotOp(const HLConfigDevice &device, Describe describe, HLEditFocusKey focus);

    const HLDeviceOpTarget &target() const { return m_target; }
    void setRefreshOnLoad(bool refresh) { m_refreshOnLoad = refresh; }

    // Runs the update of the device's whole configuration, so that the values derived from a change follow.
    static void refreshDevConfig(HLConfigDevice *device);

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
    bool sameObject(const HLSnapshotOp &previous) const override;
    void apply(HLConfig *target, AcqError &err) override;
    void showEdited(HLConfig *target) override;
    // The change on the found device.
    virtual void applyDev(HLConfigDevice *device, AcqError &err) = 0;
    // Focuses the child of the shown page (the whole widget when no page is named) whose object name is the focus
    // key's field; nothing for an empty field.
    virtual void focusEditor(HLDeviceConfigWidget *widget);

private:
    HLDeviceOpTarget m_target;
    bool m_refreshOnLoad = false;
};

// Where a family of device settings lives: the device's item that holds them (null when the device has none:
// the edit fails with Acq::StdErrors::invalidConfigType), the page shown after undo and redo, whether the edited
// field's editor gets the focus there, and whether the device's configuration is updated after each change.
template <class Object> struct HLDeviceEditPlace
{
    Object *(*object)(const HLConfigDevice &device);
    QString page;
    bool focusField;
    bool refresh;
};

// The snapshot edit of one declared property: the new value is set through the property on the device's item.
// Known to change nothing (no history entry) when the item has the value already. The description is the
// property's text with the device's name, the value found and the new one.
template <class Object, class T> class HLDevicePropertyOp : public HLDeviceSnapshotOp
{
public:
    HLDevicePropertyOp(const HLConfigDevice &device, const HLDeviceEditPlace<Object> &place,
                       const HLEditProperty<Object, T> &property, const T &value, bool refresh = false)
        : HLDeviceSnapshotOp(device, Describe(),
                             HLEditFocusKey{place.page, QString(), place.focusField ? property.key() : QString()})
        , m_find(place.object)
        , m_property(&property)
        , m_value(value)
        , m_refresh(refresh || place.refresh)
    {
        const Object *object = m_find(device);
        const T old = object ? property.get(*object) : value;
        setUnchanged(property.equal(old, value));
        setDescribe([this, old] { return m_property->text(target().name(), old, m_value); });
        setRefreshOnLoad(m_refresh);
    }

protected:
    void applyDev(HLConfigDevice *device, AcqError &err) override
    {
        Object *object = m_find(*device);
        if (!object) {
            err.keepFirst(Acq::StdErrors::invalidConfigType());
            return;
        }
        m_property->set(*object, m_value);
        if (m_refresh)
            refreshDevConfig(device);
    }

private:
    Object *(*m_find)(const HLConfigDevice &device);
    const HLEditProperty<Object, T> *m_property;
    T m_value;
    bool m_refresh;
};

#endif // HLDEVICESNAPSHOTOP_H
