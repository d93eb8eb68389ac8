#ifndef HLADDNEWPROCESSCHANNELSMODULEDIALOG_H
#define HLADDNEWPROCESSCHANNELSMODULEDIALOG_H

#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/widgets/hldialog.h"

#include <QMetaType>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QSplitter;
class QTextEdit;

Q_DECLARE_METATYPE(const HLProcChModulePlugin *)

// "New Process Module Addition": every registered module kind, in registry order, with the description of the
// selected one. Opens on the kind chosen last (else the first); a double click accepts; OK is disabled when no kind
// is offered. Size, splitter and the last choice are kept in the group "HLAddNewProcessChannelsModuleDialog". GUI
// thread only.
class HLAddNewProcessChannelsModuleDialog : public HLDialog
{
    Q_OBJECT
public:
    explicit HLAddNewProcessChannelsModuleDialog(QWidget *parent = nullptr);
    ~HLAddNewProcessChannelsModuleDialog() override;

    // The kind of the first selected row; null when none is selected.
    const HLProcChModulePlugin *selectedPlugin() const;

    QListWidget *list() const { return m_list; }
    QTextEdit *descriptionView() const { return m_description; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QSplitter *splitter() const { return m_splitter; }

    void retranslateUi() override;

public slots:
    void updateCurrentItem();

private:
    QSplitter *m_splitter;
    QLabel *m_listLabel;
    QListWidget *m_list;
    QLabel *m_descriptionLabel;
    QTextEdit *m_description;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLADDNEWPROCESSCHANNELSMODULEDIALOG_H
