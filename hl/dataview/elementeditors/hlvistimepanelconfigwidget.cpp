/*
 * Edits a time panel: the format and length of its interval and the format of its time. The two
 * formats are edited through providers that find the panel again from the config root, while the
 * length is submitted through m_exec as an edit of its own. A format holder supplies the format
 * for the length field and is set anew whenever the interval's format config reports a change.
 */
#include "hl/dataview/elementeditors/hlvistimepanelconfigwidget.h"

#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/dataview/timeformats/hltimeeditwidget.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

// HLVisTimePanelConfigOpFmtProvider

HLVisTimePanelConfigOpFmtProvider::HLVisTimePanelConfigOpFmtProvider(const HLVisTimePanelConfig *config, bool interval)
    : m_tracker(config)
    , m_interval(interval)
{
}

// For a panel named "Clock" this gives "Time panel 'Clock' interval" or "Time panel 'Clock' time",
// depending on m_interval.
QString HLVisTimePanelConfigOpFmtProvider::objectDescription() const
{
    return (m_interval ? QCoreApplication::translate("HLVisTimePanelConfig", "Time panel '%1' interval")
                       : QCoreApplication::translate("HLVisTimePanelConfig", "Time panel '%1' time"))
        .arg(m_tracker.elementName());
}

// Searches under the given root on each call instead of keeping a pointer to the format. The
// result is null when the lookup fails or the element found is not a time panel, so callers have
// to check it.
HLConfigTimeFormat *HLVisTimePanelConfigOpFmtProvider::findObject(HLConfig *root) const
{
    AcqError err = AcqError::success();
    auto *panel = qobject_cast<HLVisTimePanelConfig *>(m_tracker.findElementConfig(root, err));
    if (!panel || !err.isSuccess())
        return nullptr;
    return m_interval ? static_cast<HLConfigTimeFormat *>(panel->intervalFormat()) : panel->timeFormat();
}

// HLVisTimePanelConfigOpExec

HLVisTimePanelConfigOpExec::HLVisTimePanelConfigOpExec(HLVisTimePanelConfigWidget *editor)
    : HLDataviewElementConfigOpSubExec(
          editor, QStringLiteral("ve_timepanel_"), [](HLVisTimePanelConfig &c, AcqError &) { return &c; },
          [](HLVisTimePanelConfigWidget &e) -> QWidget * {
              // There is no tab to bring forward here, so the fields are refreshed and the
              // interval editor is returned.
              e.uiUpdate();
              return e.intervalEditor();
          })
{
}

// HLVisTimePanelConfigOpSetInterval

HLVisTimePanelConfigOpSetInterval::HLVisTimePanelConfigOpSetInterval(HLRelTime length)
{
    key = QStringLiteral("interval");
    describe = [](const QString &name, const std::any &) {
        return QCoreApplication::translate("HLVisTimePanelConfig", "Change time panel '%1' interval").arg(name);
    };
    apply = [length](HLVisTimePanelConfig &panel, AcqError &) {
        panel.setInterval(length);
        panel.setModified();
    };
    // The length alone: the formats beside it have edits of their own.
    record = [](HLVisTimePanelConfig &panel, AcqError &) {
        QPointer<HLVisTimePanelConfig> kept(&panel);
        return HLEmbeddedPart(
            [kept](QJsonObject &state) {
                // Written as text because a JSON number read as a double is exact only up to 2^53:
                // 9007199254740993 would come back as 9007199254740992.
                state.insert(QStringLiteral("Interval"), QString::number(kept->interval().fractCnt()));
            },
            [kept](const QJsonObject &state, AcqError &) {
                // Missing or unreadable text becomes a length of 0.
                kept->setInterval(HLRelTime(state.value(QStringLiteral("Interval")).toString().toLongLong()));
                // Putting a length back marks the panel as modified, just as applying one does.
                kept->setModified();
            });
    };
}

// HLVisTimePanelConfigWidget

HLVisTimePanelConfigWidget::HLVisTimePanelConfigWidget(QWidget *parent, HLVisTimePanelConfig *config,
                                                       bool editEnabled)
    : HLDataviewVisualElementConfigWidget(parent, config, editEnabled)
    , m_intervalGroup(new QGroupBox(this))
    , m_intervalFormat(new HLTimeFormatConfigWidget(m_intervalGroup))
    , m_valueLabel(new QLabel(m_intervalGroup))
    , m_intervalValue(new HLTimeEditWidget(m_intervalGroup))
    , m_timeGroup(new QGroupBox(this))
    , m_timeFormat(new HLTimeFormatConfigWidget(m_timeGroup))
    , m_exec(this)
{
    setObjectName(QStringLiteral("HLVisTimePanelConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    m_intervalGroup->setObjectName(QStringLiteral("groupBox_2"));
    auto *intervalLayout = new QVBoxLayout(m_intervalGroup);
    m_intervalFormat->setObjectName(QStringLiteral("intervalFormat"));
    intervalLayout->addWidget(m_intervalFormat);
    auto *valueRow = new QHBoxLayout();
    m_valueLabel->setObjectName(QStringLiteral("label_2"));
    m_intervalValue->setObjectName(QStringLiteral("intervalValue"));
    valueRow->addWidget(m_valueLabel);
    valueRow->addWidget(m_intervalValue, 1);
    intervalLayout->addLayout(valueRow);
    layout->addWidget(m_intervalGroup);
    m_timeGroup->setObjectName(QStringLiteral("groupBox"));
    auto *timeLayout = new QVBoxLayout(m_timeGroup);
    m_timeFormat->setObjectName(QStringLiteral("timeFormat"));
    timeLayout->addWidget(m_timeFormat);
    layout->addWidget(m_timeGroup);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // The config is used without a check from here on, so this editor has to be made with an
    // existing panel.
    m_timeFormat->setConfig(config->root(), HLVisTimePanelConfigOpTimeFmtProvider(config));
    m_intervalFormat->setConfig(config->root(), HLVisTimePanelConfigOpIntervalFmtProvider(config));
    // The widget is registered before the holder gets its config, so it is already an element when
    // the format is set.
    m_intervalFormatHolder.addElement(this);
    m_intervalFormatHolder.setConfig(*config->intervalFormat());
    connect(m_intervalValue, &HLTimeEditWidget::relTimeChanged, this, &HLVisTimePanelConfigWidget::setInterval);
    connect(config->intervalFormat(), &HLStoredObject::modified, this,
            &HLVisTimePanelConfigWidget::updateIntervalConfig);
    // The editors are created without the edit flag, so it is passed on to them here.
    editEnabledChanged(editEnabled);
    retranslateUi();
}

// The length field is a child widget and outlives the holder, which is a member. It has to let go
// of the format before the holder is destroyed.
HLVisTimePanelConfigWidget::~HLVisTimePanelConfigWidget()
{
    m_intervalValue->clearFormat();
}

HLTimeFormat *HLVisTimePanelConfigWidget::intervalTimeFormat() const
{
    return m_intervalFormatHolder.format();
}

void HLVisTimePanelConfigWidget::setTimeFormat(HLTimeFormat *format)
{
    m_intervalValue->setTimeFormat(format);
}

// The format editors refresh even without a panel, as they find their objects through the
// providers; only the length needs the panel itself.
void HLVisTimePanelConfigWidget::updateFromConfig()
{
    m_timeFormat->uiUpdate();
    m_intervalFormat->uiUpdate();
    if (HLVisTimePanelConfig *panel = panelConfig())
        m_intervalValue->setRelTime(panel->interval());
}

void HLVisTimePanelConfigWidget::editEnabledChanged(bool enabled)
{
    m_intervalValue->setReadOnly(!enabled);
    m_timeFormat->setEditEnabled(enabled);
    m_intervalFormat->setEditEnabled(enabled);
}

// Sends the new length as an edit instead of writing it to the panel, which gives it a description
// and a recorded state. Without permission to modify, or without a panel, the value is dropped.
void HLVisTimePanelConfigWidget::setInterval(HLRelTime value)
{
    if (!modifyAllowed() || !panelConfig())
        return;
    m_exec.submit(HLVisTimePanelConfigOpSetInterval(value));
}

// The format goes to the holder first, then the panel's length is written to the field again so
// that it is shown in the new format. The length comes from the panel and not from the field, so a
// change of format cannot alter it.
void HLVisTimePanelConfigWidget::updateIntervalConfig()
{
    if (HLVisTimePanelConfig *panel = panelConfig()) {
        m_intervalFormatHolder.setConfig(*panel->intervalFormat());
        m_intervalValue->setRelTime(panel->interval());
    }
}

void HLVisTimePanelConfigWidget::retranslateUi()
{
    // The trailing space is part of the source text by which translations are looked up; without
    // it the existing translation would no longer be found.
    m_intervalGroup->setTitle(tr("Interval "));
    m_valueLabel->setText(tr("Value"));
    m_timeGroup->setTitle(tr("Time Display Format"));
}
