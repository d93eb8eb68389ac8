/*
 * Shows an input's channel reference as a row with a kind box and a button, and lets the user
 * replace or edit it. setRefType() and changeRefConfig() both prepare a separate reference object,
 * if need be in a dialog, and pass it to apply(), which never hands the input that object itself.
 * The input's change signal then leads back to updateRef(), which redraws the row from what the
 * input really holds. The signals are connected only for an editable binding and have to be cut
 * while the old input is still bound.
 */
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"

#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"
#include "hl/widgets/channels/hlchannelsrefconfigdialog.h"
#include "hl/widgets/channels/hlchannelsrefparamswidget.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include <memory>

HLInputChannelRefConfigWidget::HLInputChannelRefConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_title(new QLabel(this))
    , m_typeBox(new HLComboBox(this))
    , m_configBtn(new QPushButton(this))
{
    qRegisterMetaType<const HLConfigChannelsRefPlugin *>("const HLConfigChannelsRefPlugin *");
    resize(309, 25);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title->setObjectName(QStringLiteral("refTitle"));
    m_typeBox->setObjectName(QStringLiteral("refTypeBox"));
    m_configBtn->setObjectName(QStringLiteral("refConfigBtn"));
    m_configBtn->setEnabled(false);
    layout->addWidget(m_title);
    layout->addWidget(m_typeBox);
    layout->addWidget(m_configBtn);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Row 0 carries no plugin and means that nothing is connected; plugin rows start at 1, which
    // the loops over the box rely on. The texts stay empty until retranslateUi() fills them in.
    m_typeBox->addItem(QString());
    for (const HLConfigChannelsRefPlugin *plugin : HLConfigChannelsRefPlugins::plugins())
        m_typeBox->addItem(QString(), QVariant::fromValue(plugin));
    retranslateUi();
    updateRef();
}

HLInputChannelRefConfigWidget::~HLInputChannelRefConfigWidget() = default;

void HLInputChannelRefConfigWidget::retranslateUi()
{
    m_configBtn->setText(tr("Configure..."));
    m_typeBox->setItemText(0, tr("Not connected"));
    for (int i = 1; i < m_typeBox->count(); ++i) {
        if (const HLConfigChannelsRefPlugin *plugin = itemPlugin(i))
            m_typeBox->setItemText(i, plugin->displayName());
    }
}

// Gives null for row 0 and for index -1, since neither has item data.
const HLConfigChannelsRefPlugin *HLInputChannelRefConfigWidget::itemPlugin(int index) const
{
    return m_typeBox->itemData(index).value<const HLConfigChannelsRefPlugin *>();
}

HLConfigInput *HLInputChannelRefConfigWidget::input() const
{
    return qobject_cast<HLConfigInput *>(config());
}

HLConfigChannelsRef *HLInputChannelRefConfigWidget::currentRef() const
{
    HLConfigInput *in = input();
    return in ? in->channelsRef() : nullptr;
}

// Switches the three connections as a unit. m_following keeps a repeated call from connecting a
// slot twice, and the input must still be bound when following is turned off.
void HLInputChannelRefConfigWidget::follow(bool on)
{
    HLConfigInput *in = input();
    if (on == m_following || !in)
        return;
    m_following = on;
    if (on) {
        connect(in, &HLConfigInput::channelsRefChanged, this, &HLInputChannelRefConfigWidget::onInputRefChanged);
        connect(m_typeBox, &HLComboBox::currentItemChanged, this, &HLInputChannelRefConfigWidget::setRefType);
        connect(m_configBtn, &QPushButton::clicked, this, &HLInputChannelRefConfigWidget::changeRefConfig);
    } else {
        disconnect(in, &HLConfigInput::channelsRefChanged, this, &HLInputChannelRefConfigWidget::onInputRefChanged);
        disconnect(m_typeBox, &HLComboBox::currentItemChanged, this, &HLInputChannelRefConfigWidget::setRefType);
        disconnect(m_configBtn, &QPushButton::clicked, this, &HLInputChannelRefConfigWidget::changeRefConfig);
    }
}

void HLInputChannelRefConfigWidget::setInputConfig(HLConfigInput *input, HLInputConfigRefChangeOpExecutor *executor,
                                                   bool editEnabled)
{
    // The old input has to be disconnected before setConfig() puts another one in its place.
    if (config())
        clearInputConfig();
    m_refSource = input ? input->candidatesRef() : nullptr;
    m_executor = executor;
    setConfig(input, editEnabled, false);
    updateRef();
    // Binding does not change the input, so the input sends no signal; owners that show the
    // reference learn of the new one from here.
    emit inputRefChanged();
    if (editEnabled) {
        follow(true);
    } else {
        m_typeBox->setEnabled(false);
        m_configBtn->setEnabled(false);
    }
}

void HLInputChannelRefConfigWidget::clearInputConfig()
{
    // follow() finds the input through the bound configuration, so it must run before
    // resetConfig().
    follow(false);
    m_refSource = nullptr;
    m_executor = nullptr;
    resetConfig();
    updateRef();
}

void HLInputChannelRefConfigWidget::updateRef()
{
    // Setting the index below can make the box signal a change. While m_updating is set,
    // setRefType() ignores it instead of taking it for a choice of the user.
    const HLConfigWidgetUpdateGuard guard(m_updating);
    HLConfigInput *in = input();
    if (!in) {
        m_typeBox->setEnabled(false);
        m_configBtn->setEnabled(false);
        return;
    }
    m_typeBox->setEnabled(isEditEnabled());
    const HLConfigChannelsRef *ref = in->channelsRef();
    if (!ref) {
        m_typeBox->setCurrentIndex(0);
    } else {
        // With plugins in rows 1 to 3 and a reference of the second kind, the loop stops with
        // current at 2. A kind that is not listed leaves -1, so the box shows no selection rather
        // than a wrong one.
        int current = -1;
        for (int i = 1; i < m_typeBox->count() && current < 0; ++i) {
            if (itemPlugin(i) == ref->plugin())
                current = i;
        }
        m_typeBox->setCurrentIndex(current);
    }
    m_configBtn->setEnabled(isEditEnabled() && ref &&
                            HLConfigChannelsRefConfigWidgetHook::hasParamsWidget(ref->plugin()));
}

void HLInputChannelRefConfigWidget::onInputRefChanged()
{
    updateRef();
    emit inputRefChanged();
}

void HLInputChannelRefConfigWidget::setRefType()
{
    if (m_updating || !input() || !isEditEnabled())
        return;
    const HLConfigChannelsRefPlugin *plugin = itemPlugin(m_typeBox->currentIndex());
    // A new reference is created from the input's candidates. Without them no kind can be chosen,
    // and the box goes back to the current one.
    if (plugin && !m_refSource) {
        updateRef();
        return;
    }
    // Row 0 gives a null reference, which apply() passes on to disconnect the input.
    const std::unique_ptr<HLConfigChannelsRef> ref(plugin ? plugin->createConfig(m_refSource) : nullptr);
    if (ref && HLConfigChannelsRefConfigWidgetHook::hasParamsWidget(plugin)) {
        // The user fills the new reference in; closing the dialog keeps what was chosen so far.
        HLChannelsRefConfigDialog dialog(this, ref.get(), false);
        dialog.exec();
    }
    apply(ref.get());
    // Shows what the input holds, also when the owner did not take the change.
    updateRef();
}

void HLInputChannelRefConfigWidget::changeRefConfig()
{
    HLConfigInput *in = input();
    if (!in || !isEditEnabled() || !in->channelsRef() ||
        !HLConfigChannelsRefConfigWidgetHook::hasParamsWidget(in->channelsRef()->plugin()))
        return;
    // The dialog edits a clone, so cancelling leaves the input's reference as it was.
    const std::unique_ptr<HLConfigChannelsRef> copy(in->channelsRef()->clone());
    if (!copy)
        return;
    HLChannelsRefConfigDialog dialog(this, copy.get(), true);
    if (dialog.exec() == QDialog::Accepted)
        apply(copy.get());
}

void HLInputChannelRefConfigWidget::apply(HLConfigChannelsRef *ref)
{
    HLConfigInput *in = input();
    if (!in)
        return;
    // The record is built while the input still holds the old reference, which becomes its before
    // side. The executor takes ownership of the record.
    if (m_executor) {
        m_executor->execRefChange(in, new HLChannelsRefChangeJson(in->channelsRef(), ref));
        return;
    }
    // The caller deletes ref after this call, so the input gets its own clone; null disconnects
    // it.
    in->setChannelsRef(ref ? ref->clone() : nullptr);
    // Not undoable, but the script has changed.
    in->setModified();
}
