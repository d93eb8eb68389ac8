#ifndef Z780CONFIGOP_H
#define Z780CONFIGOP_H

#include "acq/z780/acqz780config.h"
#include "hl/devui/hldevicesnapshotop.h"

#include <QJsonValue>
#include <QVariant>

#include <type_traits>

// The edits of a Z780 device's settings (Acq::z780Config), made on its pages: snapshot edits of the device. The
// edited value itself is kept beside the device's stored form and put back after loading it, so that a value the
// stored form cannot hold (a mode outside the enumeration, set by a script) comes back on undo. After undo and
// redo the place's page comes to the front and the edited field's editor (the page's child named by the property's
// key) gets the focus. A device whose configuration is no Z780 one fails with Acq::StdErrors::invalidConfigType.
// GUI thread only.
class Z780ConfigOp
{
public:
    using Config = Acq::z780Config;

    // The device's Z780 configuration, or null.
    static Config *configOf(const HLConfigDevice &device);
    static HLDeviceEditPlace<Config> dinPlace();
    static HLDeviceEditPlace<Config> miscPlace();
    static HLDeviceEditPlace<Config> bfPlace();

    // The pull resistor flags ("pullResistors"); the undo text names the one flag that changed.
    static const HLEditProperty<Config, int> &pullResistors();
    // The external devices' supply range index ("extUSrcRange").
    static const HLEditProperty<Config, int> &extUSrcRange();
    static QString extUSrcRangeText(const Config &config, const QString &name, int from, int to);
    // The signal processor switch ("bfEnabled") and its firmware file ("bfFirmwareFile").
    static const HLEditProperty<Config, bool> &bfEnabled();
    static const HLEditProperty<Config, QString> &bfFirmwareFile();
    // The text of a supply range of the device's type.
    static QString extUSrcRangeName(const Acq::z780TypeInfo &type, int index);
};

// The snapshot edit of one declared property of a Z780 configuration (see Z780ConfigOp). text, when given, makes
// the description from the configuration when the edit is made (for texts that need the device's type); mergeable
// edits of the same field that follow quickly make one history entry.
template <class T> class Z780ConfigPropertyOp : public HLDevicePropertyOp<Acq::z780Config, T>
{
    using Base = HLDevicePropertyOp<Acq::z780Config, T>;

public:
    using Config = Acq::z780Config;
    using Text = QString (*)(const Config &config, const QString &name, T from, T to);

    Z780ConfigPropertyOp(const HLConfigDevice &device, const HLDeviceEditPlace<Config> &place,
                         const HLEditProperty<Config, T> &property, const T &value, bool refresh, bool mergeable,
                         Text text)
        : Base(device, place, property, value, refresh)
        , m_property(&property)
        , m_find(place.object)
        , m_value(value)
    {
        this->setMergeable(mergeable);
        const Config *config = m_find(device);
        m_old = config ? property.get(*config) : value;
        if (text && config) {
            const QString description = text(*config, this->target().name(), m_old, value);
            this->setDescribe([description] { return description; });
        } else {
            this->setDescribe([this] { return m_property->text(this->target().name(), m_old, m_value); });
        }
    }

    // The merged edit runs from the first edit's value.
    bool mergeWith(HLConfigModificationOp *previous) override
    {
        auto *other = dynamic_cast<Z780ConfigPropertyOp *>(previous);
        if (!other || !Base::mergeWith(previous))
            return false;
        m_old = other->m_old;
        return true;
    }

protected:
    void saveState(HLConfig *root, QJsonObject &state, AcqError &err) const override
    {
        Base::saveState(root, state, err);
        HLConfigDevice *device = err.isSuccess() ? this->target().findConfigDevice(root, err) : nullptr;
        if (const Config *config = device ? m_find(*device) : nullptr)
            state.insert(rawKey(), QJsonValue::fromVariant(QVariant::fromValue(m_property->get(*config))));
    }
    void loadState(HLConfig *root, const QJsonObject &state, AcqError &err) const override
    {
        Base::loadState(root, state, err);
        HLConfigDevice *device = err.isSuccess() ? this->target().findConfigDevice(root, err) : nullptr;
        Config *config = device ? m_find(*device) : nullptr;
        if (config && state.contains(rawKey()))
            m_property->set(*config, state.value(rawKey()).toVariant().template value<T>());
    }

private:
    static QString rawKey() { return QStringLiteral("z780EditedValue"); }

    const HLEditProperty<Config, T> *m_property;
    Config *(*m_find)(const HLConfigDevice &device);
    T m_value;
    T m_old;
};

template <class Property> struct Z780PropertyValue;
template <class T> struct Z780PropertyValue<HLEditProperty<Acq::z780Config, T>>
{
    using Type = T;
};

// A named edit of a Z780 property: Place and Prop are the family's functions giving its place and property, so
// that a named operation is one line. Refresh updates the device's configuration after the change, its undo and
// its redo; TextFn (a Z780ConfigPropertyOp::Text) makes the description from the device's type.
template <auto Place, auto Prop, bool Refresh = false, auto TextFn = nullptr, bool Mergeable = false>
class Z780ConfigOpOf : public Z780ConfigPropertyOp<typename Z780PropertyValue<std::decay_t<decltype(Prop())>>::Type>
{
    using T = typename Z780PropertyValue<std::decay_t<decltype(Prop())>>::Type;

public:
    Z780ConfigOpOf(const HLConfigDevice &device, const T &value)
        : Z780ConfigPropertyOp<T>(device, Place(), Prop(), value, Refresh, Mergeable, TextFn)
    {}
};

// The digital-input pull resistors: the configuration's flags with one flag set or cleared.
using Z780DinConfigSetPullState = Z780ConfigOpOf<&Z780ConfigOp::dinPlace, &Z780ConfigOp::pullResistors>;
// The external devices' supply range.
using Z780MiscConfigOpSetExtUSrcRange =
    Z780ConfigOpOf<&Z780ConfigOp::miscPlace, &Z780ConfigOp::extUSrcRange, false, &Z780ConfigOp::extUSrcRangeText>;
// The signal processor switch and its firmware file; typing the file name makes one entry for a quick run.
using Z780BfConfigOpSetEnabled = Z780ConfigOpOf<&Z780ConfigOp::bfPlace, &Z780ConfigOp::bfEnabled>;
using Z780BfConfigOpSetFirmwareFile =
    Z780ConfigOpOf<&Z780ConfigOp::bfPlace, &Z780ConfigOp::bfFirmwareFile, false, nullptr, true>;

#endif // Z780CONFIGOP_H
