/*
 * Lays out the part of the ADC page that module models share and keeps its view state. A derived
 * page fills form() after this constructor has run, may add a widget with addUnderTable(), and
 * calls tabToStatsLast() once its editors exist. Saving and restoring pass one settings object to
 * the table and then to the virtual saveEditors() or restoreEditors(), while the speeds keep their
 * state through their own calls.
 */
#include "hl/devui/mbx/mbxmoduleadcpage.h"

#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QSpacerItem *hSpacer(int width)
{
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

MBXModuleAdcPage::MBXModuleAdcPage(QWidget *parent, const QString &uiStateGroup, const QString &label)
    : MBXModuleAdcPage(parent, uiStateGroup, label, Frame())
{}

MBXModuleAdcPage::MBXModuleAdcPage(QWidget *parent, const QString &uiStateGroup, const QString &label,
                                   const Frame &frame)
    : HLDeviceConfigPageWidget(parent)
    , m_uiStateGroup(uiStateGroup)
{
    setObjectName(uiStateGroup);
    // A default-constructed QSize is invalid, so a model can pass one to leave the page's size
    // untouched.
    if (frame.size.isValid())
        resize(frame.size);
    auto *layout = new QVBoxLayout(this);
    if (frame.margins >= 0)
        layout->setContentsMargins(frame.margins, frame.margins, frame.margins, frame.margins);
    m_label = new QLabel(label, this);
    layout->addWidget(m_label);
    m_view = new HLDevChannelsConfigView(this);
    m_view->setObjectName(QStringLiteral("channelsView"));
    layout->addWidget(m_view);

    auto *formRow = new QHBoxLayout;
    m_form = new QFormLayout;
    if (frame.fieldsAtSizeHint)
        m_form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    formRow->addLayout(m_form);
    formRow->addItem(hSpacer(frame.formSpacerWidth));
    layout->addLayout(formRow);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_statsRow = new QHBoxLayout;
    m_stats = new HLDeviceConfigTransfStatsWidget(this);
    m_stats->setObjectName(QStringLiteral("stats"));
    m_statsRow->addWidget(m_stats);
    m_statsRow->addItem(hSpacer(frame.statsSpacerWidth));
    layout->addLayout(m_statsRow);
}

QStringList MBXModuleAdcPage::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::adc()};
    return ids;
}

void MBXModuleAdcPage::addUnderTable(QWidget *widget)
{
    // Index 2 comes after the label (0) and the table (1), so with two calls the later widget
    // lands above the earlier one. The cast relies on the QVBoxLayout set in the constructor; a
    // derived page must not replace it.
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, widget);
}

void MBXModuleAdcPage::tabToStatsLast()
{
    // A widget given a parent joins the end of its window's focus chain.
    m_statsRow->removeWidget(m_stats);
    // Without this the widget would keep its parent and its place in the chain. insertWidget()
    // then makes it a child of the page again, and index 0 puts it back left of the spacer.
    m_stats->setParent(nullptr);
    m_statsRow->insertWidget(0, m_stats);
}

bool MBXModuleAdcPage::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

// The empty defaults suit a model whose editors have no view state to keep.
void MBXModuleAdcPage::saveEditors(HLUiStateWidgetSettings &) const {}

void MBXModuleAdcPage::restoreEditors(HLUiStateWidgetSettings &) {}

void MBXModuleAdcPage::saveUiState()
{
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
    saveEditors(settings);
    m_stats->saveUiState();
}

void MBXModuleAdcPage::restoreUiState()
{
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    restoreEditors(settings);
    m_stats->restoreUiState();
}
