#ifndef AXWSCRIPTINFOCONFIGPAGE_H
#define AXWSCRIPTINFOCONFIGPAGE_H

#include "app/axwexperimentinfoconfig.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class AXWExperimentConfig;
class HLLineEdit;
class HLTextEdit;
class QLabel;
class QLineEdit;

// The configurator's Information page: the script's GUID (shown only), name and description. Typing in name or
// description becomes undoable operations of the global modification tracker; quick typing in one field is one
// step, and undo or redo brings this page back with the cursor where it stood. GUI thread only.
class AXWScriptInfoConfigPage : public QWidget
{
    Q_OBJECT
public:
    explicit AXWScriptInfoConfigPage(QWidget *parent = nullptr);
    ~AXWScriptInfoConfigPage() override;

    // Shows the document's information; with editEnabled the page follows the information and turns typing into
    // operations, without it name and description are read-only. A null document empties the page.
    void setConfig(AXWExperimentConfig *document, bool editEnabled);
    AXWExperimentInfoConfig *info() const { return m_info; }
    bool isEditEnabled() const { return m_editEnabled; }

    QLineEdit *guidEdit() const { return m_guid; }
    HLLineEdit *nameEdit() const { return m_name; }
    HLTextEdit *descriptionEdit() const { return m_description; }

    // Give the field the keyboard focus with the cursor at position (after an undo or a redo).
    void focusName(int position);
    void focusDescription(int position);

public slots:
    void setName(const HLTextChangeInfo &change);
    void setDescription(const HLTextChangeInfo &change);
    void uiUpdate();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void disconnectAll();

    QLabel *m_guidLabel;
    QLabel *m_nameLabel;
    QLabel *m_descriptionLabel;
    QLineEdit *m_guid;
    HLLineEdit *m_name;
    HLTextEdit *m_description;

    QPointer<AXWExperimentInfoConfig> m_info;
    bool m_editEnabled = false;
    // Set while the page writes into its fields or runs an operation.
    bool m_updating = false;
    QList<QMetaObject::Connection> m_connections;
};

#endif // AXWSCRIPTINFOCONFIGPAGE_H
