#include "hl/widgets/values/hlsetpointlevelconfigwidget.h"

#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/edits/hltextchangetracker.h"

#include <QFormLayout>
#include <QLabel>

HLSetpointLevelTypeConfigBox::HLSetpointLevelTypeConfigBox(QWidget *parent)
    : HLEnumValueBox(HLConfigSetpointLevelTypes::all(), nullptr, parent)
{}

HLSetpointLevelConfigSubOpSetType::HLSetpointLevelConfigSubOpSetType(const HLConfigSetpointLevel &config,
                                                                     const HLConfigSetpointLevelType &type)
    : m_old(&config.type())
    , m_new(&type)
{}

QString HLSetpointLevelConfigSubOpSetType::mergeKey() const
{
    return QStringLiteral("sp_lvl_type");
}

QString HLSetpointLevelConfigSubOpSetType::description(const QString &parentName) const
{
    return tr("Change %1 level type from '%2' to '%3'").arg(parentName, m_old->displayName(), m_new->displayName());
}

void HLSetpointLevelConfigSubOpSetType::exec(HLConfigSetpointLevel &config, AcqError &)
{
    config.setType(*m_new);
}

void HLSetpointLevelConfigSubOpSetType::undo(HLConfigSetpointLevel &config, AcqError &)
{
    config.setType(*m_old);
}

const HLSetpointLevelConfigWidgetOpFinishUpdater &HLSetpointLevelConfigSubOpSetType::wgtUpdater() const
{
    class HLSetpointLevelConfigWidgetOpFinishUpdaterType final : public HLSetpointLevelConfigWidgetOpFinishUpdater
    {
    public:
        void update(HLSetpointLevelConfigWidget &widget, const HLSetpointLevelConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.typeBox()->setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLSetpointLevelConfigWidgetOpFinishUpdaterType updater;
    return updater;
}

HLSetpointLevelConfigSubOpSetCustomSeverity::HLSetpointLevelConfigSubOpSetCustomSeverity(
    const HLConfigSetpointLevel &config, int severity)
    : m_old(config.customSeverity())
    , m_new(severity)
{}

QString HLSetpointLevelConfigSubOpSetCustomSeverity::mergeKey() const
{
    return QStringLiteral("sp_custom_severity");
}

QString HLSetpointLevelConfigSubOpSetCustomSeverity::description(const QString &parentName) const
{
    return tr("Change %1 custom severity level from '%2' to '%3'")
        .arg(parentName, QString::number(m_old), QString::number(m_new));
}

void HLSetpointLevelConfigSubOpSetCustomSeverity::exec(HLConfigSetpointLevel &config, AcqError &)
{
    config.setCustomSeverity(m_new);
}

void HLSetpointLevelConfigSubOpSetCustomSeverity::undo(HLConfigSetpointLevel &config, AcqError &)
{
    config.setCustomSeverity(m_old);
}

const HLSetpointLevelConfigWidgetOpFinishUpdater &HLSetpointLevelConfigSubOpSetCustomSeverity::wgtUpdater() const
{
    class HLSetpointLevelConfigWidgetOpFinishUpdaterSeverity final : public HLSetpointLevelConfigWidgetOpFinishUpdater
    {
    public:
        void update(HLSetpointLevelConfigWidget &widget, const HLSetpointLevelConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.severityBox()->setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLSetpointLevelConfigWidgetOpFinishUpdaterSeverity updater;
    return updater;
}

HLSetpointLevelConfigSubOpSetCustomName::HLSetpointLevelConfigSubOpSetCustomName(const HLTextChangeInfo &change)
    : m_change(change)
{}

QString HLSetpointLevelConfigSubOpSetCustomName::mergeKey() const
{
    return QStringLiteral("sp_custom_name");
}

QString HLSetpointLevelConfigSubOpSetCustomName::description(const QString &parentName) const
{
    return HLConfigModificationOpsTextHelpers::changeText(tr("%1 level").arg(parentName), tr("custom name"),
                                                          m_change.prevText, m_change.text);
}

bool HLSetpointLevelConfigSubOpSetCustomName::hasEffect() const
{
    return m_change.prevText != m_change.text || m_change.posBefore != m_change.posAfter;
}

void HLSetpointLevelConfigSubOpSetCustomName::exec(HLConfigSetpointLevel &config, AcqError &)
{
    config.setCustomName(m_change.text);
}

void HLSetpointLevelConfigSubOpSetCustomName::undo(HLConfigSetpointLevel &config, AcqError &)
{
    config.setCustomName(m_change.prevText);
}

const HLSetpointLevelConfigWidgetOpFinishUpdater &HLSetpointLevelConfigSubOpSetCustomName::wgtUpdater() const
{
    class HLSetpointLevelConfigWidgetOpFinishUpdaterName final : public HLSetpointLevelConfigWidgetOpFinishUpdater
    {
    public:
        void update(HLSetpointLevelConfigWidget &widget, const HLSetpointLevelConfigSubOp &subOp,
                    const HLConfigModificationOpAction &action) const override
        {
            HLLineEdit *edit = widget.nameEdit();
            edit->setFocus(Qt::OtherFocusReason);
            if (const auto *op = dynamic_cast<const HLSetpointLevelConfigSubOpSetCustomName *>(&subOp))
                edit->setCursorPosition(action.isUndo() ? op->change().posBefore : op->change().posAfter);
        }
    };
    static const HLSetpointLevelConfigWidgetOpFinishUpdaterName updater;
    return updater;
}

HLSetpointLevelConfigWidget::HLSetpointLevelConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLSetpointLevelConfigWidget"));
    resize(300, 88);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_typeLabel = new QLabel(this);
    m_typeLabel->setObjectName(QStringLiteral("label"));
    m_type = new HLSetpointLevelTypeConfigBox(this);
    m_type->setObjectName(QStringLiteral("type"));
    m_severityLabel = new QLabel(this);
    m_severityLabel->setObjectName(QStringLiteral("label_2"));
    m_severity = new HLSpinBox(this);
    m_severity->setObjectName(QStringLiteral("severity"));
    m_severity->setRange(0, 1000);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("label_3"));
    m_name = new HLLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    form->addRow(m_typeLabel, m_type);
    form->addRow(m_severityLabel, m_severity);
    form->addRow(m_nameLabel, m_name);
    retranslateUi();

    connect(m_type, &HLComboBox::currentItemChanged, this, &HLSetpointLevelConfigWidget::setLevelType);
    connect(m_severity, &HLSpinBox::currentNumberChanged, this, &HLSetpointLevelConfigWidget::setCustomSeverity);
    connect(m_name->tracker(), &HLTextChangeTracker::textChanged, this, &HLSetpointLevelConfigWidget::setCustomName);
    updateTypeUiState();
}

void HLSetpointLevelConfigWidget::setConfig(HLConfigSetpointLevel *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    editEnabledChanged(editEnabled);
    uiUpdate();
}

void HLSetpointLevelConfigWidget::updateFromConfig()
{
    HLConfigSetpointLevel *cfg = levelConfig();
    if (!cfg)
        return;
    m_type->setValue(&cfg->type());
    m_severity->setValue(cfg->severity());
    if (!m_ownNameEdit) {
        m_name->setText(cfg->customName());
        m_name->tracker()->reset();
    }
    updateTypeUiState();
}

void HLSetpointLevelConfigWidget::updateTypeUiState()
{
    const HLConfigSetpointLevelType *type = m_type->value();
    const bool custom = type && type->isCustom();
    m_severity->setReadOnly(!custom);
    m_name->setReadOnly(!custom);
}

void HLSetpointLevelConfigWidget::editEnabledChanged(bool enabled)
{
    m_type->setEnabled(enabled);
    m_severity->setEnabled(enabled);
    m_name->setEnabled(enabled);
}

void HLSetpointLevelConfigWidget::retranslateUi()
{
    m_typeLabel->setText(tr("Level Type"));
    m_severityLabel->setText(tr("Severity"));
    m_nameLabel->setText(tr("Name"));
}

void HLSetpointLevelConfigWidget::setLevelType()
{
    if (!modifyAllowed())
        return;
    if (const HLConfigSetpointLevelType *type = m_type->value())
        execSubOp(new HLSetpointLevelConfigSubOpSetType(*levelConfig(), *type));
}

void HLSetpointLevelConfigWidget::setCustomSeverity()
{
    if (!modifyAllowed())
        return;
    execSubOp(new HLSetpointLevelConfigSubOpSetCustomSeverity(*levelConfig(), m_severity->value()));
}

void HLSetpointLevelConfigWidget::setCustomName(const HLTextChangeInfo &change)
{
    if (!modifyAllowed())
        return;
    auto *op = new HLSetpointLevelConfigSubOpSetCustomName(HLTextChangeInfo(levelConfig()->customName(), change));
    const bool wasOwnEdit = m_ownNameEdit;
    m_ownNameEdit = true;
    execSubOp(op);
    m_ownNameEdit = wasOwnEdit;
}
