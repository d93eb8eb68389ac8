#include "hl/conv/dicts/hltransducerselectiondialog.h"

#include "hl/conv/dicts/hltransducerslistwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLTransducerSelectionDialog");
}
} // namespace

HLTransducerSelectionDialog::HLTransducerSelectionDialog(QWidget *parent, HLConfigTransducers *transducers,
                                                         const HLConfigTransducer *current,
                                                         const HLConfigDataConverterContext *context,
                                                         const HLConfigChannelDataDescr *input,
                                                         HLConfigTransducerFilter *filter)
    : HLDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerSelectionDialog"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_list = new HLTransducersListWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    layout->addWidget(m_list);
    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    layout->addWidget(m_buttonBox);
    retranslateUi();
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLTransducerSelectionDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLTransducerSelectionDialog::reject);

    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(700, 500));
    }
    m_list->setConfig(transducers, false, context, input, filter);
    if (current) {
        // The current transducer is the choice when the list offers it; else nothing is chosen.
        m_list->view()->clearSelection();
        m_list->selectTransducer(current);
    }
    connect(m_list, &HLTransducersListWidget::accepted, this, &HLTransducerSelectionDialog::accept);
}

HLTransducerSelectionDialog::~HLTransducerSelectionDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

void HLTransducerSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Transducer selection"));
}

HLConfigTransducer *HLTransducerSelectionDialog::selectedTransducer() const
{
    return m_list->currentTransducer();
}
