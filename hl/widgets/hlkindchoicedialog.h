#ifndef HLKINDCHOICEDIALOG_H
#define HLKINDCHOICEDIALOG_H

#include "hl/core/hlpluginfamily.h"
#include "hl/widgets/hldialog.h"

#include <QSize>
#include <QString>
#include <QVariant>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QTextEdit;

// The dialog that adds an object of a chosen kind: the kinds in a list, the description of the selected one
// beside it, OK and Cancel. Once the kinds are offered it opens on the kind chosen last (else the first), accepts
// on a double click and has OK disabled when no kind is offered. Its size, splitter and the id of the kind selected
// at the end (also after Cancel) are kept in a UI-state group ("DialogSize", "SplitterState", "LastSelected"),
// by default the dialog class's name, which is also its object name. GUI thread only.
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
    // The object names of the list and of the description view.
    explicit HLKindChoiceDialog(QWidget *parent, const QString &listName = QStringLiteral("list"),
                                const QString &descriptionName = QStringLiteral("description"));

    // A kind as one list item: its text, its item data (user role), the id kept as the last choice and its
    // description.
    void addKind(const QString &text, const QVariant &data, const QString &id, const QString &description);
    // After the kinds, from the derived constructor: the stored size (defaultSize until one is kept), splitter
    // and last choice of uiStateGroup (empty: the class name).
    void finishSetup(const QSize &defaultSize, const QString &uiStateGroup = QString());
    // The item data of the selected row; invalid when none is selected.
    QVariant selectedData() const;
    // The item data of every row, in order.
    QVariantList offeredData() const;
    void setTexts(const QString &title, const QString &listLabel, const QString &descriptionLabel);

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

// The id a kind is remembered by; a family whose kinds are no HLPlugin specialises it.
template <class Plugin> struct HLKindChoiceId
{
    static QString of(const Plugin &plugin) { return plugin.typeId(); }
};

// The kind-choice dialog over the kinds of one family: each shown by its display name and description, its
// item data the kind (`const Plugin *`, declared with Q_DECLARE_METATYPE). A dialog of a family derives it
// with Q_OBJECT, offers its kinds and sets its texts in retranslateUi.
template <class Plugin> class HLPluginChoiceDialog : public HLKindChoiceDialog
{
public:
    using List = typename HLPluginFamily<Plugin>::List;

    // The kind of the selected row; null when none is selected.
    const Plugin *selectedPlugin() const { return selectedData().template value<const Plugin *>(); }
    // The kinds offered, in list order.
    List offeredPlugins() const
    {
        List kinds;
        for (const QVariant &data : offeredData())
            kinds.append(data.template value<const Plugin *>());
        return kinds;
    }

protected:
    using HLKindChoiceDialog::HLKindChoiceDialog;

    void offer(const List &kinds, const QSize &defaultSize, const QString &uiStateGroup = QString())
    {
        for (const Plugin *plugin : kinds)
            addKind(plugin->displayName(), QVariant::fromValue(plugin), HLKindChoiceId<Plugin>::of(*plugin),
                    plugin->description());
        finishSetup(defaultSize, uiStateGroup);
    }
};

#endif // HLKINDCHOICEDIALOG_H
