/*
 * Builds a dialog from a dictionary's list above Ok and Cancel, and carries its size from one use
 * to the next through the settings group. Ok and the list's accepted signal both end in accept().
 */
#include "hl/conv/dicts/hldictionaryselectiondialog.h"

#include "hl/conv/dicts/hldictionarylistwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

HLDictionarySelectionDialog::HLDictionarySelectionDialog(
    QWidget *parent, const QString &uiStateGroup, const QSize &size,
    const std::function<HLDictionaryListWidget *(QWidget *)> &makeList)
    : HLDialog(parent)
    , m_uiStateGroup(uiStateGroup)
{
    // A name set earlier is kept; the settings are unaffected, as they use m_uiStateGroup.
    if (objectName().isEmpty())
        setObjectName(uiStateGroup);
    if (size.isValid())
        resize(size);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    // Runs before the derived class's members are constructed, so makeList must not use them.
    m_list = makeList(this);
    m_list->setObjectName(QStringLiteral("list"));
    layout->addWidget(m_list);
    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLDictionarySelectionDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLDictionarySelectionDialog::reject);
    {
        // Comes after resize(), so a size restored here wins over the one passed in.
        HLUiStateWidgetSettings settings(m_uiStateGroup);
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(700, 500));
    }
    connect(m_list, &HLDictionaryListWidget::accepted, this, &HLDictionarySelectionDialog::accept);
}

HLDictionarySelectionDialog::~HLDictionarySelectionDialog()
{
    // Saved on destruction, so the size is kept after Cancel as well as after Ok, under the same
    // group and key the constructor reads.
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}
