#ifndef CHANNELSTESTFIXTURE_H
#define CHANNELSTESTFIXTURE_H

// Crate modules of real models in the devui fixture's configuration, a device page holding one channel table (as
// the per-model pages hold theirs), the stored form of a device as bytes and a signal cell's dialog opened.

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/devui/channels/hldevchannelsconfigmodel.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/widgets/delegates/dialogdelegate.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/signals/hlsignalconfigdialog.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/hl/devui/devuitestfixture.h"

#include <QJsonDocument>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <functional>

namespace ChannelsTest {

// A crate server with crate "C1"; modules of any model go into its slots.
class Crate
{
public:
    explicit Crate(HLConfigDevicesCtl *devices)
        : m_devices(devices)
    {
        AcqError err;
        devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
        devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
        Q_ASSERT(err.isSuccess());
    }

    // typeId: the model's kind ("MBX310", "MBX410", ...); info: the module's device information.
    HLConfigDevice *add(const QString &typeId, const Acq::DeviceInfo &info, int slot)
    {
        AcqError err;
        HLConfigDevice *module = m_devices->addDevice(TstMbx::plugin(typeId), TstMbx::moduleRef("C1", slot, info), err);
        Q_ASSERT(err.isSuccess() && module);
        return module;
    }

private:
    HLConfigDevicesCtl *m_devices;
};

// The device's stored form, compact.
inline QByteArray storedBytes(HLConfigDevice *device)
{
    return QJsonDocument(AxwTest::saved(*device)).toJson(QJsonDocument::Compact);
}

// A device page with one channel table: every refresh rebuilds the table (rebuild), a channel is selected in its
// view.
class TablePage : public HLDeviceConfigPageWidget
{
public:
    using Rebuild = std::function<void(HLDevChannelsConfigModel *model, HLConfigDevice *device)>;

    TablePage(HLDevChannelsConfigModel *model, const Rebuild &rebuild)
        : m_model(model)
        , m_rebuild(rebuild)
        , m_view(new HLDevChannelsConfigView(this))
    {
        m_model->setParent(this);
        m_view->setChannelsModel(m_model, true, 0);
        (new QVBoxLayout(this))->addWidget(m_view);
    }
    QStringList pageIds() const override { return {HLDeviceConfigPageIds::adc()}; }
    QString title() const override { return QStringLiteral("Channels"); }
    bool selectChannel(const QString &configKey) override { return m_view->selectChannel(configKey); }
    void updateFromConfig() override { m_rebuild(m_model, device()); }

    HLDevChannelsConfigModel *model() const { return m_model; }
    HLDevChannelsConfigView *view() const { return m_view; }

private:
    HLDevChannelsConfigModel *m_model;
    Rebuild m_rebuild;
    HLDevChannelsConfigView *m_view;
};

// The configuration widget the panel makes for a kind while it lives: one TablePage over a new model.
class TableWidgetHook
{
public:
    TableWidgetHook(const QString &typeId, const std::function<HLDevChannelsConfigModel *()> &makeModel,
                    const TablePage::Rebuild &rebuild)
        : m_typeId(typeId)
    {
        m_previous = HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(
            typeId, [makeModel, rebuild](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
                auto *widget = new HLDeviceConfigWidget(nullptr, device, editEnabled);
                widget->addPage(new TablePage(makeModel(), rebuild));
                return widget;
            });
    }
    ~TableWidgetHook() { HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(m_typeId, m_previous); }

    static TablePage *page(HLDeviceConfigWidget *widget)
    {
        return widget ? dynamic_cast<TablePage *>(widget->pages().value(0)) : nullptr;
    }

private:
    QString m_typeId;
    HLDeviceConfigWidgetHook::Factory m_previous;
};

// Opens the cell's signal dialog as a double click in the view does.
inline HLSignalConfigDialog *openSignalDialog(HLDevChannelsConfigView &view, const QModelIndex &index)
{
    auto *delegate = qobject_cast<DialogDelegate *>(view.itemDelegateForColumn(index.column()));
    if (!delegate)
        return nullptr;
    QStyleOptionViewItem option;
    option.rect = view.visualRect(index);
    QMouseEvent click(QEvent::MouseButtonDblClick, option.rect.center(), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    delegate->editorEvent(&click, view.model(), option, index);
    return qobject_cast<HLSignalConfigDialog *>(delegate->openDialog());
}

// The signal kinds the dialog offers, in order.
inline QStringList boxItems(HLSignalConfigDialog *dialog)
{
    QStringList items;
    for (int i = 0; i < dialog->typeBox()->count(); ++i)
        items << dialog->typeBox()->itemText(i);
    return items;
}

} // namespace ChannelsTest

#endif // CHANNELSTESTFIXTURE_H
