/*
 * Lets the user pick a special measurement mode for a transducer type and edits that mode's
 * parameters below the choice. A choice in the box goes through setSpecModeType, an edit in the
 * parameter editor through exec, and both become operations run by the modification tracker.
 * Refreshes come back through updateFromConfig, which fits the editor to the type's first mode and
 * then the box to that mode. m_editing is shared by both paths and holds refreshes off while an
 * operation runs. setup must fill the box before a mode can be selected in it.
 */
#include "hl/conv/dicts/hltransducertypespecialmodeconfigwidget.h"

#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducertypeparamconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

HLTransducerTypeSpecialModeConfigWidget::HLTransducerTypeSpecialModeConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerTypeSpecialModeConfigWidget"));
    resize(250, 60);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_modeBox = new HLComboBox(this);
    m_modeBox->setObjectName(HLTransducerTypeParamConfigOpSpecModeType::property().key());
    form->addRow(m_label, m_modeBox);
    m_params = new QWidget(this);
    m_params->setObjectName(QStringLiteral("specialModeParams"));
    m_paramsLayout = new QVBoxLayout(m_params);
    m_paramsLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_paramsLayout->setContentsMargins(0, 0, 0, 0);
    form->addRow(m_params);
    retranslateUi();
}

HLTransducerTypeSpecialModeConfigWidget::~HLTransducerTypeSpecialModeConfigWidget()
{
    // The parameter editor must not call back into this part of the object while the children go.
    if (m_paramsWidget)
        m_paramsWidget->setExecutor(nullptr);
}

// Each kind's plugin pointer is kept as item data, and the later lookups go by that pointer, not
// by the text. Item 0 carries no data, so it reads back as a null plugin and means "Not
// specified".
void HLTransducerTypeSpecialModeConfigWidget::setup(HLConfigTransducerTypes *, bool editEnabled)
{
    setEditEnabled(editEnabled);
    m_modeBox->clear();
    m_modeBox->addItem(QString());
    for (const HLDataSpecMeasModePlugin *plugin : HLDataSpecMeasModePlugin::plugins())
        m_modeBox->addItem(QString(), QVariant::fromValue(plugin));
    retranslateUi();
    m_modeBox->setCurrentIndex(0);
    // Connected after the list is filled, so filling it cannot start an operation.
    if (editEnabled)
        connect(m_modeBox, &HLComboBox::currentItemChanged, this,
                &HLTransducerTypeSpecialModeConfigWidget::setSpecModeType, Qt::UniqueConnection);
    else
        m_modeBox->setEnabled(false);
}

HLConfigTransducerType *HLTransducerTypeSpecialModeConfigWidget::type() const
{
    // Null when no config is set or it is of another class; callers have to test for it.
    return qobject_cast<HLConfigTransducerType *>(config());
}

void HLTransducerTypeSpecialModeConfigWidget::retranslateUi()
{
    m_label->setText(HLTransducerTypeParamConfigOpSpecModeType::property().label());
    for (int i = 0; i < m_modeBox->count(); ++i) {
        const auto *plugin = m_modeBox->itemData(i).value<const HLDataSpecMeasModePlugin *>();
        m_modeBox->setItemText(i, plugin ? plugin->name() : tr("Not specified"));
    }
}

void HLTransducerTypeSpecialModeConfigWidget::specModeWidgetUpdate()
{
    HLConfigTransducerType *t = type();
    const QList<HLConfigDataSpecMeasMode *> *modes = t ? &t->electricalIface()->specModes() : nullptr;
    HLConfigDataSpecMeasMode *first = modes && !modes->isEmpty() ? modes->first() : nullptr;
    if (!first) {
        if (m_mode)
            disconnect(m_mode, nullptr, this, nullptr);
        m_mode = nullptr;
        delete m_paramsWidget;
        m_paramsWidget = nullptr;
        return;
    }
    const HLDataSpecMeasModePlugin &plugin = first->plugin();
    HLConfigDataSpecMeasMode *current = t->electricalIface()->findSpecMode(plugin.id());
    // A mode of the same kind may have been replaced by another object (an undone removal): that one is shown.
    if (m_mode && m_mode->typeKey() == plugin.id() && m_mode == current)
        return;
    // Reached for another kind, another object of the same kind, or when the QPointer m_mode went
    // null because its mode was destroyed. The editor was built on the old mode, so it goes first.
    delete m_paramsWidget;
    m_paramsWidget = nullptr;
    if (m_mode)
        disconnect(m_mode, nullptr, this, nullptr);
    m_mode = current;
    if (!m_mode)
        return;
    // No editor may come back for a kind; the area then stays empty, but the mode is still watched
    // below.
    m_paramsWidget = HLDataSpecMeasModeConfigWidget::create(m_mode, isEditEnabled());
    if (m_paramsWidget) {
        m_paramsWidget->uiUpdate();
        m_paramsLayout->addWidget(m_paramsWidget);
        // Set after the first fill, so nothing that the fill triggers can arrive in exec.
        m_paramsWidget->setExecutor(this);
    }
    connect(m_mode, &HLStoredObject::modified, this, &HLBaseConfigWidget::uiUpdate);
}

// Matches by plugin address. With the items "Not specified", A and B, a mode of kind B gives index
// 2; no mode or no match gives 0.
void HLTransducerTypeSpecialModeConfigWidget::selectShownMode()
{
    int index = 0;
    if (m_mode) {
        for (int i = 1; i < m_modeBox->count(); ++i) {
            if (m_modeBox->itemData(i).value<const HLDataSpecMeasModePlugin *>() == &m_mode->plugin()) {
                index = i;
                break;
            }
        }
    }
    m_modeBox->setCurrentIndex(index);
}

void HLTransducerTypeSpecialModeConfigWidget::updateFromConfig()
{
    if (m_editing)
        return;
    specModeWidgetUpdate();
    selectShownMode();
}

void HLTransducerTypeSpecialModeConfigWidget::setSpecModeType()
{
    HLConfigTransducerType *t = type();
    if (!modifyAllowed() || m_editing || !t)
        return;
    const auto *plugin = m_modeBox->currentData().value<const HLDataSpecMeasModePlugin *>();
    bool ok = true;
    {
        // The guard's scope ends before the refreshes below, since updateFromConfig returns at
        // once while m_editing is set.
        HLConfigWidgetUpdateGuard guard(m_editing);
        ok =
            HLConfigModificationTracker::instance()->execute(new HLTransducerTypeParamConfigOpSpecModeType(*t, plugin));
    }
    specModeWidgetUpdate();
    // A refused change puts the choice back on the type's mode.
    if (!ok)
        uiUpdate();
}

bool HLTransducerTypeSpecialModeConfigWidget::exec(HLConfigDataSpecMeasMode &mode, HLDataSpecMeasModeConfigSubOp edit)
{
    HLConfigTransducerType *t = type();
    if (!modifyAllowed() || m_editing || !t)
        return false;
    // While the guard stands, updateFromConfig cannot delete the parameter editor whose call is
    // still running here.
    HLConfigWidgetUpdateGuard guard(m_editing);
    return HLConfigModificationTracker::instance()->execute(
        new HLTransducerTypeParamConfigOpSpecModeParams(*t, mode, std::move(edit)));
}
