#ifndef HLDICTIONARYSELECTIONDIALOG_H
#define HLDICTIONARYSELECTIONDIALOG_H

#include "hl/widgets/hldialog.h"

#include <QSize>

#include <functional>

class HLDictionaryListWidget;
class QDialogButtonBox;

// Asks for an item of a dictionary in the dictionary's list; a double click accepts. Remembers its size in its
// UI-state group. A dictionary's dialog derives it and binds its list. GUI thread only.
class HLDictionarySelectionDialog : public HLDialog
{
    Q_OBJECT
public:
    ~HLDictionarySelectionDialog() override;

    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

protected:
    // uiStateGroup is also the object name; an invalid size leaves the first size alone. makeList makes the list
    // inside the dialog. The dictionary's constructor then calls retranslateUi() and binds the list.
    HLDictionarySelectionDialog(QWidget *parent, const QString &uiStateGroup, const QSize &size,
                                const std::function<HLDictionaryListWidget *(QWidget *dialog)> &makeList);

    HLDictionaryListWidget *listWidget() const { return m_list; }

private:
    const QString m_uiStateGroup;
    HLDictionaryListWidget *m_list;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLDICTIONARYSELECTIONDIALOG_H
