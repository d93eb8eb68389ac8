#ifndef HLDEVICESNAPSHOTOP_H
#define HLDEVICESNAPSHOTOP_H

#include "acq/core/acqstderrors.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/devui/hldeviceoptarget.h"
#include "hl/edit/hleditproperty.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/edit/hlsnapshotop.h"

#include <type_traits>

// A snapshot edit of one configured device: the device is found again by its reference (HLDeviceOpTarget) and its
// stored form (settings and channels, not its children) is what undo and redo load; a device that is gone fails
// with HLErrors::deviceNotFound and nothing changes. After undo and redo the Devices page comes to the front, the
// device is selected and its configuration widget refreshed, the focus key's page shown (none when empty) and the
// editor named by its field focused, or the channel whose key is the focus key's object shown (focusEditor). With
// refreshOnLoad the device's configuration is updated after
// every load (values derived from the edited one follow). GUI thread only.
class HLDeviceSnapshotOp : public HLSnapshotOp
{
public:
    HLDeviceSnapshotOp(const HLConfigDevice &device, Describe describe, HLEditFocusKey focus);

    const HLDeviceOpTarget &target() const { return m_target; }
    void setRefreshOnLoad(bool refresh) { m_refreshOnLoad = refresh; }

    // Runs the update of the device's whole configuration, so that the values derived from a change follow.
    static void refreshDevConfig(HLConfigDevice *device);
    // Brings the Devices page to the front and selects the device found by target; its configuration widget,
    // refreshed, or null when there is none (a device that is gone is no failure: it is only not shown).
    static HLDeviceConfigWidget *showDevice(HLConfig *root, const HLDeviceOpTarget &target);

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
    bool sameObject(const HLSnapshotOp &previous) const override;
    void apply(HLConfig *target, AcqError &err) override;
    void showEdited(HLConfig *target) override;
    // The change on the found device.
    virtual void applyDev(HLConfigDevice *device, AcqError &err) = 0;
    // Shows the channel named by the focus key's object, else focuses the child of the shown page (the whole widget
    // when no page is named) whose object name is the focus key's field; nothing when both are empty.
    virtual void focusEditor(HLDeviceConfigWidget *widget);

private:
    HLDeviceOpTarget m_target;
    bool m_refreshOnLoad = false;
};

// Where a family of device settings lives: the device's item that holds them (null when the device has none:
// the edit fails with Acq::StdErrors::invalidConfigType), the page shown after undo and redo, whether the edited
// field's editor gets the focus there, whether the device's configuration is updated after each change, and the
// family's own way to focus a field's editor (null: the page's child named by the field).
template <class Object> struct HLDeviceEditPlace
{
    Object *(*object)(const HLConfigDevice &device);
    QString page;
    bool focusField;
    bool refresh;
    void (*focus)(HLDeviceConfigWidget *widget, const QString &field);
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
        , m_focus(place.focus)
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
    void focusEditor(HLDeviceConfigWidget *widget) override
    {
        if (m_focus)
            m_focus(widget, focusKey().field);
        else
            HLDeviceSnapshotOp::focusEditor(widget);
    }

private:
    Object *(*m_find)(const HLConfigDevice &device);
    void (*m_focus)(HLDeviceConfigWidget *widget, const QString &field);
    const HLEditProperty<Object, T> *m_property;
    T m_value;
    bool m_refresh;
};

template <class Property> struct HLDevicePropertyTypes;
template <class Object, class T> struct HLDevicePropertyTypes<HLEditProperty<Object, T>>
{
    using Op = HLDevicePropertyOp<Object, T>;
    using Value = T;
};

// The edit of one declared property of a family under a name of its own: Place and Prop are the family's
// functions that give its HLDeviceEditPlace and the HLEditProperty, so that a named operation is one line:
//     using MBX310ConfigOpSetConvMode = HLDevicePropertyOpOf<&MBX310ConfigAdcOp::place, &MBX310ConfigAdcOp::convMode>;
// With Refresh the device's configuration is updated after the change, its undo and its redo.
template <auto Place, auto Prop, bool Refresh = false>
class HLDevicePropertyOpOf : public HLDevicePropertyTypes<std::decay_t<decltype(Prop())>>::Op
{
    using Types = HLDevicePropertyTypes<std::decay_t<decltype(Prop())>>;

public:
    HLDevicePropertyOpOf(const HLConfigDevice &device, const typename Types::Value &value)
        : Types::Op(device, Place(), Prop(), value, Refresh)
    {}
};

// The snapshot edit of one declared property of what a device holds whose value the device's stored form cannot
// put back alone (its name, a channel found by key, which must fail when the key is gone): only the value is
// stored. reach finds it in the device found again by reference, object (the focus key's object, a channel's
// key) naming it. The description is the property's text with the device's name. After undo and redo the device
// is shown, and the channel when object names one.
template <class Object, class T> class HLDeviceItemPropertyOp : public HLPropertySnapshotOp<Object, T>
{
public:
    using Reach = Object *(*)(HLConfigDevice &device, const QString &object, AcqError &err);

    HLDeviceItemPropertyOp(const HLConfigDevice &device, Reach reach, const Object *current,
                           const HLEditProperty<Object, T> &property, const T &value, const QString &object = QString())
        : HLPropertySnapshotOp<Object, T>(
              [target = HLDeviceOpTarget(device), reach, object](HLConfig *root, AcqError &err) -> Object * {
                  HLConfigDevice *found = target.findConfigDevice(root, err);
                  return found ? reach(*found, object, err) : nullptr;
              },
              current, property, value, QString(), object, HLDeviceOpTarget(device).name())
        , m_target(device)
    {}

    const HLDeviceOpTarget &target() const { return m_target; }

protected:
    void showEdited(HLConfig *root) override
    {
        HLDeviceConfigWidget *widget = HLDeviceSnapshotOp::showDevice(root, m_target);
        if (widget && !this->focusKey().object.isEmpty())
            widget->showChannel(this->focusKey().object);
    }

private:
    HLDeviceOpTarget m_target;
};

#endif // HLDEVICESNAPSHOTOP_H
