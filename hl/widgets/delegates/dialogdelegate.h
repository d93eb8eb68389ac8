#ifndef DIALOGDELEGATE_H
#define DIALOGDELEGATE_H

#include <QDialog>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

// Edits a cell in a modal dialog opened by a double click or a key press; one dialog at a time. Cells that
// are not editable open nothing.
class DialogDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DialogDelegate(QObject *parent);
    ~DialogDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    QDialog *openDialog() const { return m_dialog; }
    // Whether a view that takes no edits still hands this delegate its clicks and keys, so that its dialog shows
    // the cell (the delegate then opens it without editing). False by default; asked by such views.
    virtual bool opensOnReadOnlyView() const { return false; }

protected:
    // Called in the GUI thread; a new dialog on dialogParent showing the cell's value, or null.
    virtual QDialog *createDialog(QWidget *dialogParent, QAbstractItemModel *model, const QModelIndex &index) = 0;
    // Called after the dialog was accepted; writes its result into the cell.
    virtual void applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index) = 0;

private slots:
    void onDialogFinished(int result);

private:
    QWidget *m_dialogParent;
    QPointer<QDialog> m_dialog;
    QPointer<QAbstractItemModel> m_model;
    QPersistentModelIndex m_index;
};

// A cell holding a colour name, painted in that colour and edited in a colour dialog.
class ColorDelegate : public DialogDelegate
{
    Q_OBJECT
public:
    explicit ColorDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    QDialog *createDialog(QWidget *dialogParent, QAbstractItemModel *model, const QModelIndex &index) override;
    void applyDialog(QDialog *dialog, QAbstractItemModel *model, const QModelIndex &index) override;
};

#endif // DIALOGDELEGATE_H
