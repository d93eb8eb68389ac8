#ifndef HLDATAVIEWWINDOWOPS_H
#define HLDATAVIEWWINDOWOPS_H

#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/dataview/hlconfigdataview.h"

#include <QJsonObject>

// The window operations of the windows list and the position editor. None merges.

// A new window at a list position (negative: the end), titled by the data view's next free window title, with
// its "Main Page". Undo keeps the window's form, so a redo brings back the same window, page and layout ids.
class HLDataviewOpWindowAdd : public HLDataviewConfigOp
{
public:
    HLDataviewOpWindowAdd(HLConfigDataview *dataview, int position);

    QString description() const override;
    // 0 until the first execution.
    HLObjectInstanceId windowId() const { return m_id; }

protected:
    void execDataview(HLConfigDataview *dataview, AcqError &err) override;
    void undoDataview(HLConfigDataview *dataview, AcqError &err) override;

private:
    int m_position;
    QString m_title;
    HLObjectInstanceId m_id;
    QJsonObject m_snapshot;
};

// Removes a window with its pages and elements; undo puts it back from its snapshot at its index, ids included.
class HLDataviewOpWindowRemove : public HLDataviewConfigOp
{
public:
    explicit HLDataviewOpWindowRemove(HLConfigDataviewWindow *window);

    QString description() const override;

protected:
    void execDataview(HLConfigDataview *dataview, AcqError &err) override;
    void undoDataview(HLConfigDataview *dataview, AcqError &err) override;

private:
    int m_index;
    HLObjectInstanceId m_id;
    QString m_title;
    QJsonObject m_snapshot;
};

class HLDataviewOpWindowMove : public HLDataviewOpWindowSpec
{
public:
    HLDataviewOpWindowMove(HLConfigDataviewWindow *window, int newIndex);

    QString description() const override;

protected:
    void execWindow(HLConfigDataviewWindow *window, AcqError &err) override;
    void undoWindow(HLConfigDataviewWindow *window, AcqError &err) override;

private:
    int m_oldIndex;
    int m_newIndex;
};

// An unchanged or empty title is recorded as well.
class HLDataviewOpWindowChangeTitle : public HLDataviewOpWindowSpec
{
public:
    HLDataviewOpWindowChangeTitle(HLConfigDataviewWindow *window, const QString &title);

    QString description() const override;

protected:
    void execWindow(HLConfigDataviewWindow *window, AcqError &err) override;
    void undoWindow(HLConfigDataviewWindow *window, AcqError &err) override;

private:
    QString m_oldTitle;
    QString m_newTitle;
};

// All six values of a window's position at once; undo restores the six values it had.
class HLDataviewOpWindowSetPosition : public HLDataviewOpWindowSpec
{
public:
    HLDataviewOpWindowSetPosition(HLConfigDataviewWindow *window, const HLConfigDataviewWindowPosition &position);

    QString description() const override;

protected:
    void execWindow(HLConfigDataviewWindow *window, AcqError &err) override;
    void undoWindow(HLConfigDataviewWindow *window, AcqError &err) override;

private:
    // Detached copies, outside any configuration.
    HLConfigDataviewWindowPosition m_old;
    HLConfigDataviewWindowPosition m_new;
};

#endif // HLDATAVIEWWINDOWOPS_H
