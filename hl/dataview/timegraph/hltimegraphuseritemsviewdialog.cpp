/*
 * Builds a tabbed dialog over the markers and measurements of one trace group. The constructor
 * creates the pages, hands each its controller from the group's state, sets the texts and then
 * restores size and tab. The destructor writes both back under the same keys, and a language
 * change runs the text step again.
 */
#include "hl/dataview/timegraph/hltimegraphuseritemsviewdialog.h"

#include "hl/dataview/timegraph/hltimegraphgroupmarkerslistwidget.h"
#include "hl/dataview/timegraph/hltimegraphgroupmeaslistwidget.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphtracegroup.h"
#include "hl/dataview/timegraph/hltimegraphtracegroupstate.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QTabWidget>
#include <QVBoxLayout>

// A null group is accepted: the pages then get no controller and the title shows an empty group
// name. A non-null group is kept as a plain pointer and read at each language change, so it must
// outlive the dialog.
HLTimeGraphUserItemsViewDialog::HLTimeGraphUserItemsViewDialog(HLTimeGraphPlot *plot, HLTimeGraphTraceGroup *group,
                                                               const HLTimeFormat *format, bool editable)
    : QDialog(plot)
    , m_group(group)
    , m_pages(new QTabWidget(this))
    , m_markers(new HLTimeGraphGroupMarkerViewWidget)
    , m_meas(new HLTimeGraphGroupMeasViewWidget)
{
    setObjectName(QStringLiteral("HLTimeGraphUserItemsViewDialog"));
    resize(477, 361);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pages->setObjectName(QStringLiteral("pages"));
    m_markers->setObjectName(QStringLiteral("pageMarkers"));
    m_meas->setObjectName(QStringLiteral("pageMeasurements"));
    // The tabs start without text because retranslateUi() names them by index, so markers must
    // stay at 0 and measurements at 1.
    m_pages->addTab(m_markers, QString());
    m_pages->addTab(m_meas, QString());
    m_pages->setCurrentIndex(0);
    layout->addWidget(m_pages);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (HLTimeGraphTraceGroupState *state = group ? group->state() : nullptr) {
        m_markers->setCtl(state->markersCtl(), format, editable);
        m_meas->setCtl(state->measCtl(), format, editable);
    }
    retranslateUi();
    // The object name selects the settings, so it must be set before this. Restoring comes last,
    // when the tabs exist and the fixed start size and index can no longer override the stored
    // ones.
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::restoreSize(this, settings, QStringLiteral("DialogSize"), QSize(1200, 600));
    HLUiStateHelpers::restoreTabIndex(m_pages, settings, QStringLiteral("PageNum"), 0);
}

HLTimeGraphUserItemsViewDialog::~HLTimeGraphUserItemsViewDialog()
{
    // The tab widget is a child, deleted only in the base destructor, so its index can still be
    // read here.
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::saveSize(this, settings, QStringLiteral("DialogSize"));
    HLUiStateHelpers::saveTabIndex(m_pages, settings, QStringLiteral("PageNum"));
}

void HLTimeGraphUserItemsViewDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void HLTimeGraphUserItemsViewDialog::retranslateUi()
{
    setWindowTitle(tr("User items for plot group '%1'").arg(m_group ? m_group->objectName() : QString()));
    m_pages->setTabText(0, tr("Markers"));
    m_pages->setTabText(1, tr("Measurements"));
}
