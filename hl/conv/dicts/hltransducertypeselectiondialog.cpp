#include "hl/conv/dicts/hltransducertypeselectiondialog.h"

#include "hl/conv/dicts/hltransducertypeslistwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLTransducerTypeSelectionDialog");
}
} // namespace

HLTransducerTypeSelectionDialog::HLTransducerTypeSelectionDialog(QWidget *parent, HLConfigTransducerTypes *types,
                                                                 const HLConfigTransducerType *current,
                                                                 const HLConfigDataConverterContext *context,
                                                                 const HLConfigChannelDataDescr *input)
    : HLDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerTypeSelectionDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_list = new HLTransducerTypesListWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    layout->addWidget(m_list);
    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    layout->addWidget(m_buttonBox);
    retranslateUi();
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLTransducerTypeSelectionDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLTransducerTypeSelectionDialog::reject);

    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(700, 500));
    }
    m_list->setConfig(types, false, context, input);
    if (current) {
        // The current type is the choice when the list offers it; else nothing is chosen.
        m_list->view()->clearSelection();
        m_list->selectType(current);
    }
    connect(m_list, &HLTransducerTypesListWidget::accepted, this, &HLTransducerTypeSelectionDialog::accept);
}

HLTransducerTypeSelectionDialog::~HLTransducerTypeSelectionDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

void HLTransducerTypeSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Transducer type selection"));
}

HLConfigTransducerType *HLTransducerTypeSelectionDialog::selectedType() const
{
    return m_list->currentType();
}
