/*
 * Shows a channel's value format by embedding the real-value format editor in a tab. setConfig()
 * passes the analog part of the format to that inner editor, whose edits go to m_execAnalog and
 * from there on as edits of the whole channel format.
 */
#include "hl/widgets/values/hlchannelvaluedisplayformatconfigwidget.h"

#include <QTabWidget>
#include <QVBoxLayout>

HLChannelValueDisplayFormatConfigWidget::HLChannelValueDisplayFormatConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_execAnalog(
          this, QStringLiteral("chfmt_analog_"),
          [](const QString &parentName) { return tr("%1 real value display format").arg(parentName); },
          [](HLConfigChannelValueDisplayFormat &format, AcqError &) { return format.analogFormat(); },
          [](QWidget &editor) -> QWidget * {
              // The cast holds only because the editor handed in is the one m_execAnalog was built
              // with.
              return static_cast<HLChannelValueDisplayFormatConfigWidget &>(editor).showAnalogEditor();
          })
{
    setObjectName(QStringLiteral("HLChannelValueDisplayFormatConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabAnalog = new QWidget();
    m_tabAnalog->setObjectName(QStringLiteral("tabAnalog"));
    auto *tabLayout = new QVBoxLayout(m_tabAnalog);
    m_analog = new HLDataDisplayFormatRealMeasConfigWidget(m_tabAnalog);
    m_analog->setObjectName(QStringLiteral("analog"));
    tabLayout->addWidget(m_analog);
    // The tab widget takes ownership of the page; retranslateUi() below fills in the title.
    m_tabs->addTab(m_tabAnalog, QString());
    layout->addWidget(m_tabs);
    retranslateUi();
}

void HLChannelValueDisplayFormatConfigWidget::setConfig(HLConfigChannelValueDisplayFormat *format, bool editEnabled)
{
    if (!format) {
        resetConfig();
        return;
    }
    // The refresh is left to uiUpdate() below, when the inner editor has its format and host.
    HLBaseConfigWidget::setConfig(format, editEnabled, false);
    m_analog->setConfig(format->analogFormat(), editEnabled);
    m_analog->setEditHost(&m_execAnalog);
    uiUpdate();
}

void HLChannelValueDisplayFormatConfigWidget::resetConfig()
{
    HLBaseConfigWidget::resetConfig();
    // Otherwise the inner editor would go on pointing into the former format.
    m_analog->resetConfig();
}

HLDataDisplayFormatRealMeasConfigWidget *HLChannelValueDisplayFormatConfigWidget::showAnalogEditor()
{
    m_tabs->setCurrentWidget(m_tabAnalog);
    return m_analog;
}

void HLChannelValueDisplayFormatConfigWidget::retranslateUi()
{
    m_tabs->setTabText(m_tabs->indexOf(m_tabAnalog), tr("Real value"));
}
