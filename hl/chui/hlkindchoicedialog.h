#ifndef HLKINDCHOICEDIALOG_H
#define HLKINDCHOICEDIALOG_H

#include "hl/widgets/hldialog.h"

#include <QString>
#include <QVariant>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QTextEdit;

// The form shared by the dialogs that add an object of a chosen kind: the kinds in a list, the description of the
// selected one beside it, OK and Cancel. Once a derived dialog has added its kinds and called finishSetup, it
// opens on the kind chosen last (else the first), accepts on a double click and has OK disabled when no kind is
// offered. Its size, splitter and the id of the kind selected at the end are kept in the derived dialog's UI-state
// group ("DialogSize", "SplitterState", "LastSelected"). GUI thread only.
class HLKindChoiceDialog : public HLDialog
{
    Q_OBJECT
public:
    ~HLKindChoiceDialog() override;

    QListWidget *list() const { return m_list; }
    QTextEdit *descriptionView() const { return m_description; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QSplitter *splitter() const { return m_splitter; }

public slots:
    // Shows the selected kind's description, an empty text when none is selected.
    void updateCurrentItem();

protected:
    HLKindChoiceDialog(QWidget *parent, const QString &uiStateGroup);

    // A kind as one list item: its text, its item data (user role), the id kept as the last choice and its
    // description.
    void addKind(const QString &text, const QVariant &data, const QString &id, const QString &description);
    // After the kinds: the stored size (default 600 x 600), splitter and last choice.
    void finishSetup();
    // The item data of the first selected row; invalid when none is selected.
    QVariant selectedData() const;
    QLabel *listLabel() const { return m_listLabel; }
    QLabel *descriptionLabel() const { return m_descriptionLabel; }

private:
    QListWidgetItem *selectedItem() const;

    QString m_uiStateGroup;
    QSplitter *m_splitter;
    QLabel *m_listLabel;
    QListWidget *m_list;
    QLabel *m_descriptionLabel;
    QTextEdit *m_description;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLKINDCHOICEDIALOG_H
