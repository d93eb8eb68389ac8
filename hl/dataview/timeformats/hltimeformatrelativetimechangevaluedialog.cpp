/*
 * Lets the user edit a relative time as separate whole numbers, one for each unit that a pattern
 * names. setFormat() builds the spin boxes, the parsed format's split() spreads a time over them,
 * and its combine() turns their numbers back into a time. Boxes, unit labels and split values
 * share the part's index, wherever the pattern places them on screen. The dialog sets format,
 * maximum and value in that order, because a box must exist and have its range before it takes a
 * number.
 */
#include "hl/dataview/timeformats/hltimeformatrelativetimechangevaluedialog.h"

#include "acq/core/acqunit.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Serves as object name and as settings group; the constructor and destructor must use the same
// group for a saved size to be found again.
QString dialogGroup()
{
    return QStringLiteral("HLTimeFormatRelativeTimeChangeValueDialog");
}
} // namespace

HLTimeFormatRelativeTimeChangeValueWidget::HLTimeFormatRelativeTimeChangeValueWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("HLTimeFormatRelativeTimeChangeValueWidget"));
    resize(285, 31);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QGridLayout;
    m_grid->setObjectName(QStringLiteral("partsGrid"));
    // The expanding spacer in column 1 takes up spare width and pushes the parts, which start in
    // column 2, to the right. It is not in m_partWidgets, so it stays when the parts are rebuilt.
    m_grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    layout->addLayout(m_grid);
}

HLTimeFormatRelativeTimeChangeValueWidget::~HLTimeFormatRelativeTimeChangeValueWidget() = default;

void HLTimeFormatRelativeTimeChangeValueWidget::clearParts()
{
    // This list also holds the boxes and unit labels, so the other two lists are just emptied;
    // deleting through them as well would free the widgets twice.
    qDeleteAll(m_partWidgets);
    m_partWidgets.clear();
    m_boxes.clear();
    m_unitLabels.clear();
}

void HLTimeFormatRelativeTimeChangeValueWidget::setFormat(const HLTimeFormatRelativeTimeParsedFmt &format)
{
    clearParts();
    m_format = format;
    QList<HLTimeFormatRelativeTimeParsedFmt::Part> parts = format.parts();
    // Boxes follow the parts' order; their places follow the pattern.
    QList<int> order;
    for (int i = 0; i < parts.size(); ++i)
        order << i;
    // For "%m:%h" the parts are hours (position 3), then minutes (position 0), so the order
    // becomes 1, 0: minutes are placed first, yet hours keep index 0 in m_boxes.
    std::stable_sort(order.begin(), order.end(),
                     [&parts](int a, int b) { return parts.at(a).position < parts.at(b).position; });
    QVector<HLSpinBox *> boxes(parts.size(), nullptr);
    QVector<QLabel *> labels(parts.size(), nullptr);
    int column = 1;
    int textPos = 0;
    const QString pattern = format.pattern();
    for (int index : qAsConst(order)) {
        const HLTimeFormatRelativeTimeParsedFmt::Part &part = parts.at(index);
        // In "%h:%m" the hours end at 2 and the minutes start at 3, so a ":" label goes between
        // them; adjacent placeholders get none.
        if (textPos < part.position) {
            auto *text = new QLabel(pattern.mid(textPos, part.position - textPos), this);
            m_grid->addWidget(text, 1, ++column);
            m_partWidgets << text;
        }
        auto *box = new HLSpinBox(this);
        // The largest part has a count of 0 and gets the open range. Minutes under hours may reach
        // 60 itself, which combine() carries: 1 h 60 min gives 2 h.
        box->setMaximum(part.countPerLarger < 1 ? 9999 : part.countPerLarger);
        auto *unit = new QLabel(part.unit->timeUnit().pluralName(), this);
        ++column;
        m_grid->addWidget(box, 1, column, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(unit, 0, column, Qt::AlignRight | Qt::AlignVCenter);
        m_partWidgets << box << unit;
        boxes[index] = box;
        labels[index] = unit;
        textPos = part.position + part.length;
    }
    m_boxes = boxes.toList();
    m_unitLabels = labels.toList();
    // The new boxes start with their default ranges, so a maximum set earlier has to be applied to
    // them again.
    applyMaxTime();
}

void HLTimeFormatRelativeTimeChangeValueWidget::setMaxTime(HLRelTime time)
{
    m_maxTime = time;
    applyMaxTime();
}

void HLTimeFormatRelativeTimeChangeValueWidget::applyMaxTime()
{
    if (m_maxTime < HLRelTime())
        return;
    const QList<HLTimeFormatRelativeTimeParsedFmt::Part> parts = m_format.parts();
    const QList<int> values = m_format.split(m_maxTime);
    for (int i = 0; i < parts.size() && i < values.size() && i < m_boxes.size(); ++i) {
        // Ranges are raised here, not lowered: with "%h:%m", a maximum of 12000 h lifts the hours
        // box from 9999 to 12000, while one of 5 h leaves 9999.
        if (parts.at(i).countPerLarger < 1 && values.at(i) > m_boxes.at(i)->maximum())
            m_boxes.at(i)->setMaximum(values.at(i));
    }
}

void HLTimeFormatRelativeTimeChangeValueWidget::setValue(HLRelTime time)
{
    // The split rounds to the smallest unit, so value() may differ from the time set: 1.4 s in
    // "%m:%s" reads back as 1 s.
    const QList<int> values = m_format.split(time);
    for (int i = 0; i < m_boxes.size() && i < values.size(); ++i)
        m_boxes.at(i)->setValue(values.at(i));
}

HLRelTime HLTimeFormatRelativeTimeChangeValueWidget::value() const
{
    if (m_boxes.isEmpty())
        return HLRelTime(0);
    // Collected in part order, largest unit first, as combine() pairs each number with the factor
    // at the same index.
    QList<int> values;
    for (const HLSpinBox *box : m_boxes)
        values << box->value();
    return m_format.combine(values);
}

void HLTimeFormatRelativeTimeChangeValueWidget::retranslateUi()
{
    const QList<HLTimeFormatRelativeTimeParsedFmt::Part> parts = m_format.parts();
    for (int i = 0; i < parts.size() && i < m_unitLabels.size(); ++i)
        m_unitLabels.at(i)->setText(parts.at(i).unit->timeUnit().pluralName());
}

HLTimeFormatRelativeTimeChangeValueDialog::HLTimeFormatRelativeTimeChangeValueDialog(
    QWidget *parent, const HLTimeFormatRelativeTimeParsedFmt &format, HLRelTime time, HLRelTime maxTime)
    : HLDialog(parent)
{
    setObjectName(dialogGroup());
    resize(320, 81);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_value = new HLTimeFormatRelativeTimeChangeValueWidget(this);
    m_value->setObjectName(QStringLiteral("value"));
    layout->addWidget(m_value);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();

    // The maximum comes before the value, so that a large count meets a box whose range has
    // already been widened.
    m_value->setFormat(format);
    m_value->setMaxTime(maxTime);
    m_value->setValue(time);

    HLUiStateWidgetSettings settings(dialogGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(350, 80));
}

HLTimeFormatRelativeTimeChangeValueDialog::~HLTimeFormatRelativeTimeChangeValueDialog()
{
    // Runs however the dialog was closed, so a size changed before Cancel is kept too.
    HLUiStateWidgetSettings settings(dialogGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

HLRelTime HLTimeFormatRelativeTimeChangeValueDialog::value() const
{
    return m_value->value();
}

void HLTimeFormatRelativeTimeChangeValueDialog::retranslateUi()
{
    setWindowTitle(tr("Change relative time value"));
}
