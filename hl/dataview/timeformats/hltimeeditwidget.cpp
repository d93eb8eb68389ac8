/*
 * Hosts the editor that a time format supplies and keeps the time, the limit and the modes beside
 * it, so they carry over when the format changes. A change made in the inner editor arrives in
 * updateRelTime, which stores it and emits relTimeChanged. The delegate uses the widget in table
 * cells: createEditor picks the format, setEditorData fills in the time and setModelData writes it
 * back.
 */
#include "hl/dataview/timeformats/hltimeeditwidget.h"

#include "hl/dataview/timeformats/hltimeformatspeceditwidget.h"
#include "hl/dataview/timeformats/hltimeformats.h"

#include <QVBoxLayout>

HLTimeEditWidget::HLTimeEditWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLTimeEditWidget"));
    resize(130, 24);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setContentsMargins(0, 0, 0, 0);
}

HLTimeEditWidget::~HLTimeEditWidget() = default;

void HLTimeEditWidget::setTimeFormat(const HLTimeFormat *format)
{
    clearFormat();
    if (!format)
        return;
    QWidget *editor = hlTimeFormatEditWidget(format);
    m_spec = qobject_cast<HLTimeFormatSpecEditWidget *>(editor);
    if (!m_spec) {
        // Not a time editor: nothing to show.
        delete editor;
        return;
    }
    // The layout's widget becomes the owner, yet clearFormat deletes the editor earlier when the
    // format is replaced.
    m_spec->setParent(this);
    m_layout->addWidget(m_spec);
    m_spec->setRelTime(m_time);
    m_spec->setMaxTime(m_maxTime);
    m_spec->setReadOnly(m_readOnly);
    m_spec->setResolveAfterMode(m_resolveAfter);
    m_spec->uiUpdate();
    // Connected last, so that handing the kept values to the new editor isn't reported as a
    // change.
    connect(m_spec, &HLTimeFormatSpecEditWidget::relTimeChanged, this, &HLTimeEditWidget::updateRelTime);
}

void HLTimeEditWidget::clearFormat()
{
    // Deleting the editor also takes it out of the layout and cuts its connection; m_time and the
    // modes stay for the next one.
    delete m_spec;
    m_spec = nullptr;
}

void HLTimeEditWidget::setMaxTime(HLRelTime time)
{
    m_maxTime = time;
    if (m_spec)
        m_spec->setMaxTime(time);
}

HLRelTime HLTimeEditWidget::initialMaxTime() const
{
    return m_spec ? m_spec->initialMaxTime() : HLRelTime::invalid();
}

void HLTimeEditWidget::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_spec)
        m_spec->setReadOnly(readOnly);
}

void HLTimeEditWidget::setResolveAfterMode(bool en)
{
    m_resolveAfter = en;
    if (m_spec)
        m_spec->setResolveAfterMode(en);
}

// With an editor, m_time isn't set here: it follows when the editor emits relTimeChanged. Without
// one the time is stored silently, with no signal.
void HLTimeEditWidget::setRelTime(HLRelTime time)
{
    if (m_spec)
        m_spec->setRelTime(time);
    else
        m_time = time;
}

void HLTimeEditWidget::updateTime()
{
    if (m_spec)
        m_spec->uiUpdate();
}

void HLTimeEditWidget::updateRelTime(HLRelTime time)
{
    // An unchanged time ends here, which also stops listeners that set the time they were just
    // told from looping.
    if (time == m_time)
        return;
    m_time = time;
    emit relTimeChanged(time);
}

HLTimeEditDelegate::HLTimeEditDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    static const int registered = [] {
        HLRelTime::registerMetaType();
        return qRegisterMetaType<const HLTimeFormat *>();
    }();
    Q_UNUSED(registered)
}

QWidget *HLTimeEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new HLTimeEditWidget(parent);
    // A cell without a format gets a widget with no inner editor, which still carries the time
    // from setEditorData to setModelData unchanged.
    const QVariant format = index.data(timeFormatRole);
    if (format.canConvert<const HLTimeFormat *>())
        editor->setTimeFormat(format.value<const HLTimeFormat *>());
    return editor;
}

void HLTimeEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *timeEdit = qobject_cast<HLTimeEditWidget *>(editor);
    if (!timeEdit)
        return;
    const QVariant data = index.data(Qt::EditRole);
    // A cell that holds no time starts at zero rather than invalid.
    timeEdit->setRelTime(data.canConvert<HLRelTime>() ? data.value<HLRelTime>() : HLRelTime(0));
}

void HLTimeEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *timeEdit = qobject_cast<HLTimeEditWidget *>(editor))
        model->setData(index, QVariant::fromValue(timeEdit->relTime()), Qt::EditRole);
}
