#ifndef HLDICTIONARYPARAMSWIDGET_H
#define HLDICTIONARYPARAMSWIDGET_H

#include "hl/conv/hldataconverterschainconfigsubop.h"
#include "hl/edit/hlbaseconfigwidget.h"

#include <QVBoxLayout>

#include <utility>

class HLConfigModificationOp;
class HLVScrollTransparentArea;
class QGroupBox;

// Base of the parameters widget of a dictionary item: every edit is an undoable operation on the item, run with
// the widget's refresh held back. GUI thread only.
class HLDictionaryParamsWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    // An edit may run now: modifyAllowed() and no edit of this widget under way.
    bool editAllowed() const;
    // Runs op (taking ownership) with the refresh held back; false when it failed.
    bool execOp(HLConfigModificationOp *op);
    // An embedded editor's edit wrapped into an Op on item; refused while no edit is allowed or without item.
    template <class Op, class Item, class Edit> bool execSubOp(Item *item, Edit edit)
    {
        return editAllowed() && item && execOp(new Op(*item, std::move(edit)));
    }

protected:
    explicit HLDictionaryParamsWidget(QWidget *parent);

    // An edit of this widget is under way.
    bool isEditing() const { return m_editing; }

    // Lays the widget out as a vertical scroll area filling it ("scrollArea", no margins) and returns the layout
    // ("verticalLayout_2") of its contents ("scrollAreaWidgetContents"), which go into the area at scrollFrameDone.
    QVBoxLayout *scrollFrame();
    void scrollFrameDone();
    HLVScrollTransparentArea *scrollArea() const { return m_scrollArea; }

    // A group box named name in parent.
    static QGroupBox *box(QWidget *parent, const char *name);
    // A vertical layout of box, named layoutName when given.
    static QVBoxLayout *boxLayout(QGroupBox *box, const char *layoutName = nullptr);
    // A Widget named name alone in box's vertical layout (boxLayout).
    template <class Widget> static Widget *inBox(QGroupBox *box, const char *name, const char *layoutName = nullptr)
    {
        QVBoxLayout *layout = boxLayout(box, layoutName);
        auto *widget = new Widget(box);
        widget->setObjectName(QLatin1String(name));
        layout->addWidget(widget);
        return widget;
    }

private:
    bool m_editing = false;
    HLVScrollTransparentArea *m_scrollArea = nullptr;
    QWidget *m_contents = nullptr;
};

// The executor of a parameters widget's chain editor: each chain edit (a converter page's edits included) becomes an
// Op on the widget's item (item()), refused while the widget allows no edit.
template <class Widget, class Op, auto item>
class HLDictionaryChainExecutor final : public HLDataConvertersChainConfigExecutor
{
public:
    explicit HLDictionaryChainExecutor(Widget *widget)
        : m_widget(widget)
    {}

protected:
    bool execChainSubOp(HLConfigChannelDataConvertersChain &, HLDataConvertersChainConfigSubOp edit) override
    {
        return m_widget->template execSubOp<Op>((m_widget->*item)(), std::move(edit));
    }

private:
    Widget *m_widget;
};

#endif // HLDICTIONARYPARAMSWIDGET_H
