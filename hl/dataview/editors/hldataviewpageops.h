#ifndef HLDATAVIEWPAGEOPS_H
#define HLDATAVIEWPAGEOPS_H

#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/dataview/hlconfigdataview.h"
#include "hl/edit/hlpropertysnapshotop.h"

#include <QJsonObject>

// The page operations of the pages list. None merges.

// A new page of a window at a list position (negative: the end), titled by the window's next free page title,
// with an empty grid. Undo keeps the page's form, so a redo brings back the same page and layout ids.
class HLDataviewOpPageAdd : public HLDataviewOpWindowSpec
{
public:
    HLDataviewOpPageAdd(HLConfigDataviewWindow *window, int position);

    QString description() const override;
    // 0 until the first execution.
    HLObjectInstanceId pageId() const { return m_id; }

protected:
    void execWindow(HLConfigDataviewWindow *window, AcqError &err) override;
    void undoWindow(HLConfigDataviewWindow *window, AcqError &err) override;

private:
    int m_position;
    QString m_title;
    HLObjectInstanceId m_id;
    QJsonObject m_snapshot;
};

// Removes a page with its grid and appearance; undo puts it back from its snapshot at its index, ids included.
class HLDataviewOpPageRemove : public HLDataviewOpWindowSpec
{
public:
    explicit HLDataviewOpPageRemove(HLConfigDataviewPage *page);

    QString description() const override;

protected:
    void execWindow(HLConfigDataviewWindow *window, AcqError &err) override;
    void undoWindow(HLConfigDataviewWindow *window, AcqError &err) override;

private:
    int m_index;
    HLObjectInstanceId m_id;
    QString m_title;
    QJsonObject m_snapshot;
};

class HLDataviewOpPageMove : public HLDataviewOpPageSpec
{
public:
    HLDataviewOpPageMove(HLConfigDataviewPage *page, int newIndex);

    QString description() const override;

protected:
    void execPage(HLConfigDataviewPage *page, AcqError &err) override;
    void undoPage(HLConfigDataviewPage *page, AcqError &err) override;

private:
    int m_oldIndex;
    int m_newIndex;
};

// The page's title: a snapshot edit of the page found again from its address (the first failed lookup is the
// error). An unchanged or empty title is recorded as well. Undo and redo select the page.
class HLDataviewOpPageChangeTitle : public HLPropertySnapshotOp<HLConfigDataviewPage, QString>
{
public:
    HLDataviewOpPageChangeTitle(HLConfigDataviewPage *page, const QString &title);

    bool hasEffect() const override { return true; }

    static const HLEditProperty<HLConfigDataviewPage, QString> &title();
};

#endif // HLDATAVIEWPAGEOPS_H
