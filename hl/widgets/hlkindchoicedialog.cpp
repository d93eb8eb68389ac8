/*
 * Builds a dialog with a list of kinds beside a description, and keeps its geometry and last
 * choice from one use to the next. The constructor only lays out the widgets; the derived class
 * then adds its kinds and ends with finishSetup, which restores the stored state and selects a
 * row. Each list item carries the kind's data, id and description, and the selection, the stored
 * choice and the description view are read from there. The destructor writes the state back to the
 * group that finishSetup set.
 */
#include "hl/widgets/hlkindchoicedialog.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Qt::UserRole itself holds the kind's data, so the id and the description take the next two
// roles.
constexpr int idRole = Qt::UserRole + 1;
constexpr int descriptionRole = Qt::UserRole + 2;
} // namespace

HLKindChoiceDialog::HLKindChoiceDialog(QWidget *parent, const QString &listName, const QString &descriptionName)
    : HLDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));

    auto *listPart = new QWidget(m_splitter);
    listPart->setObjectName(QStringLiteral("widget"));
    auto *listLayout = new QVBoxLayout(listPart);
    listLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    listLayout->setContentsMargins(3, 3, 3, 3);
    m_listLabel = new QLabel(listPart);
    m_listLabel->setObjectName(QStringLiteral("label"));
    m_list = new QListWidget(listPart);
    m_list->setObjectName(listName);
    listLayout->addWidget(m_listLabel);
    listLayout->addWidget(m_list);
    m_splitter->addWidget(listPart);

    auto *descriptionPart = new QWidget(m_splitter);
    descriptionPart->setObjectName(QStringLiteral("widget_2"));
    auto *descriptionLayout = new QVBoxLayout(descriptionPart);
    descriptionLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    descriptionLayout->setContentsMargins(3, 3, 3, 3);
    m_descriptionLabel = new QLabel(descriptionPart);
    m_descriptionLabel->setObjectName(QStringLiteral("label_2"));
    m_description = new QTextEdit(descriptionPart);
    m_description->setObjectName(descriptionName);
    m_description->setReadOnly(true);
    descriptionLayout->addWidget(m_descriptionLabel);
    descriptionLayout->addWidget(m_description);
    m_splitter->addWidget(descriptionPart);
    layout->addWidget(m_splitter);

    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLKindChoiceDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLKindChoiceDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &HLKindChoiceDialog::updateCurrentItem);
    // A double click goes the same way as OK, through accept() and so through canAccept().
    connect(m_list, &QListWidget::itemDoubleClicked, this, &HLKindChoiceDialog::accept);
}

HLKindChoiceDialog::~HLKindChoiceDialog()
{
    // The group is empty only if finishSetup never ran; there is then no place to store the state.
    if (m_uiStateGroup.isEmpty())
        return;
    // The child widgets still exist here, since the base destructors delete them later, so the
    // splitter and the list can be read.
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    // With nothing selected, the id stored earlier is left as it is.
    if (const QListWidgetItem *item = selectedItem())
        settings.setValue(HLUiStateKeys::lastSelected(), item->data(idRole).toString());
}

void HLKindChoiceDialog::addKind(const QString &text, const QVariant &data, const QString &id,
                                 const QString &description)
{
    // Passing the list as parent appends the item and gives the list ownership.
    auto *item = new QListWidgetItem(text, m_list);
    item->setData(Qt::UserRole, data);
    item->setData(idRole, id);
    item->setData(descriptionRole, description);
}

void HLKindChoiceDialog::finishSetup(const QSize &defaultSize, const QString &uiStateGroup)
{
    // During construction metaObject() answers for the class whose constructor is running. Called
    // from the derived constructor it gives that class's name, provided the class has Q_OBJECT.
    const QString className = QString::fromLatin1(metaObject()->className());
    if (objectName().isEmpty())
        setObjectName(className);
    m_uiStateGroup = uiStateGroup.isEmpty() ? className : uiStateGroup;
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), defaultSize);
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), {});
    if (m_list->count() == 0) {
        // Without kinds there is nothing to accept or preselect, so only Cancel remains usable.
        m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        return;
    }
    const QString last = settings.value(HLUiStateKeys::lastSelected()).toString();
    // Row 0 stays chosen when no item has the stored id. With ids a, b, c a stored b stops the
    // loop at row 1, while a stored x leaves row 0; among equal ids the first wins.
    int row = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(idRole).toString() == last) {
            row = i;
            break;
        }
    }
    m_list->setCurrentRow(row);
    // Fills the description even if setCurrentRow left the selection as it was and so sent no
    // signal.
    updateCurrentItem();
}

QVariant HLKindChoiceDialog::selectedData() const
{
    const QListWidgetItem *item = selectedItem();
    return item ? item->data(Qt::UserRole) : QVariant();
}

QVariantList HLKindChoiceDialog::offeredData() const
{
    QVariantList data;
    for (int i = 0; i < m_list->count(); ++i)
        data.append(m_list->item(i)->data(Qt::UserRole));
    return data;
}

void HLKindChoiceDialog::setTexts(const QString &title, const QString &listLabel, const QString &descriptionLabel)
{
    setWindowTitle(title);
    m_listLabel->setText(listLabel);
    m_descriptionLabel->setText(descriptionLabel);
}

QListWidgetItem *HLKindChoiceDialog::selectedItem() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // The list keeps Qt's default single selection, so there is at most one item. The selection is
    // asked, not the current row, because a row can be current without being selected.
    return selected.isEmpty() ? nullptr : selected.first();
}

void HLKindChoiceDialog::updateCurrentItem()
{
    const QListWidgetItem *item = selectedItem();
    // Set as plain text, so any markup in a description is shown as written; with no selection the
    // view is emptied.
    m_description->setPlainText(item ? item->data(descriptionRole).toString() : QString());
}
