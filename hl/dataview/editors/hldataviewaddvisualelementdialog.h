#ifndef HLDATAVIEWADDVISUALELEMENTDIALOG_H
#define HLDATAVIEWADDVISUALELEMENTDIALOG_H

#include "hl/dataview/hldataviewplugins.h"
#include "hl/widgets/hldialog.h"

#include <QMetaType>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QSplitter;
class QTextEdit;

Q_DECLARE_METATYPE(const HLVisualElementPlugin *)

// "Visual Element Addition": the element kinds a layout may take, in registry order (a page's layout: the page
// kinds; a group element's: the group kinds; fixed kinds never), with the description of the current one. Opens on
// the kind chosen last (else the first); a double click accepts; OK is disabled when no kind is offered. Size,
// splitter and last choice are kept apart for page and group layouts. GUI thread only.
class HLDataviewAddVisualElementDialog : public HLDialog
{
    Q_OBJECT
public:
    HLDataviewAddVisualElementDialog(QWidget *parent, bool pageLayout);
    ~HLDataviewAddVisualElementDialog() override;

    // The kind of the current row; null when there is none.
    const HLVisualElementPlugin *currentPlugin() const;

    QListWidget *typeList() const { return m_list; }
    QTextEdit *descriptionView() const { return m_description; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QSplitter *splitter() const { return m_splitter; }

    void retranslateUi() override;

public slots:
    void onCurrentPluginChanged();

private:
    QString uiStateGroup() const;

    bool m_pageLayout;
    QSplitter *m_splitter;
    QLabel *m_listLabel;
    QListWidget *m_list;
    QLabel *m_descriptionLabel;
    QTextEdit *m_description;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLDATAVIEWADDVISUALELEMENTDIALOG_H
