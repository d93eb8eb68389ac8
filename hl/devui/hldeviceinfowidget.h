#ifndef HLDEVICEINFOWIDGET_H
#define HLDEVICEINFOWIDGET_H

#include <QWidget>

#include <functional>

namespace Acq {
class DeviceInfo;
}
class HLDeviceInfoWidget;
class HLDevicePlugin;
class QFormLayout;
class QLineEdit;
class QVBoxLayout;

// The information widget factory of a device kind, attached by type id to HLPluginFamily<HLDevicePlugin> from
// hlDevuiRegister(): a new widget without parent showing what is known of one detected device.
struct HLDeviceInfoWidgetHook
{
    using Factory = std::function<HLDeviceInfoWidget *(const Acq::DeviceInfo *info)>;
};

// Read-only rows about one detected device, a box for the model's own widgets below them and the free space
// last. GUI thread only.
class HLDeviceInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLDeviceInfoWidget(QWidget *parent = nullptr);

    // The kind's widget for the information (HLDeviceInfoWidgetHook), or null when its kind has none.
    static HLDeviceInfoWidget *create(const HLDevicePlugin *plugin, const Acq::DeviceInfo *info);

    // Appends a row holding a read-only edit with the text, wide enough for it and shown from its start; the caller
    // may keep the edit to change it later.
    QLineEdit *addTextRow(const QString &label, const QString &text);

protected:
    QVBoxLayout *mainLayout() const { return m_layout; }
    QFormLayout *paramLayout() const { return m_params; }

private:
    QVBoxLayout *m_layout;
    QFormLayout *m_params;
};

#endif // HLDEVICEINFOWIDGET_H
