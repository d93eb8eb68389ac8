/*
 * Builds the widget that shows what is known of one detected device. create() asks the plugin
 * family for the factory of the device's kind and lets it make the widget, which then fills its
 * form through addTextRow(). The constructor stacks the form, the box below it and the free space,
 * and the order of its calls is the order on screen.
 */
#include "hl/devui/hldeviceinfowidget.h"

#include "hl/config/devices/hldeviceplugin.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

HLDeviceInfoWidget::HLDeviceInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLDeviceInfoWidget"));
    resize(214, 292);
    setWindowTitle(QString());
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    const int side = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    m_layout->setContentsMargins(side, 3, style()->pixelMetric(QStyle::PM_LayoutRightMargin), 3);
    m_params = new QFormLayout;
    m_params->setObjectName(QStringLiteral("paramLout"));
    m_layout->addLayout(m_params);
    auto *second = new QVBoxLayout;
    second->setObjectName(QStringLiteral("secondLout"));
    m_layout->addLayout(second);
    m_layout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

HLDeviceInfoWidget *HLDeviceInfoWidget::create(const HLDevicePlugin *plugin, const Acq::DeviceInfo *info)
{
    const auto factory = HLDevicePlugin::Family::instance().hook<HLDeviceInfoWidgetHook>(plugin);
    // A kind without a factory ends in null here, so callers must check the result.
    return factory ? factory(info) : nullptr;
}

QLineEdit *HLDeviceInfoWidget::addTextRow(const QString &label, const QString &text)
{
    auto *edit = new QLineEdit(text, this);
    edit->setReadOnly(true);
    // Wide enough for the whole text, shown from its start.
    QStyleOptionFrame option;
    option.initFrom(edit);
    // Two average characters of slack go around the text before the style adds its frame: a text
    // 120 pixels wide with an average character of 7 asks for 134.
    const QSize textSize(edit->fontMetrics().horizontalAdvance(text) + 2 * option.fontMetrics.averageCharWidth(),
                         edit->sizeHint().height());
    edit->setMinimumWidth(edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, textSize, edit).width());
    edit->setCursorPosition(0);
    m_params->addRow(label, edit);
    return edit;
}
