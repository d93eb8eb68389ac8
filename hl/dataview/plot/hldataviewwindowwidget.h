#ifndef HLDATAVIEWWINDOWWIDGET_H
#define HLDATAVIEWWINDOWWIDGET_H

#include <QMainWindow>

class HLMenuToolBarCtl;
class QAction;

// A window that holds data-view pages: the shell's main window derives from it, further windows of a data
// view are HLDataviewSecondaryWindowWidget.
class HLDataviewWindowWidget : public QMainWindow
{
    Q_OBJECT
public:
    explicit HLDataviewWindowWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HLDataviewWindowWidget() override;

    // Called by the data-view run time in the GUI thread. Puts widget into the window's tool bar; a window
    // without tool bar does nothing and returns null.
    virtual QAction *addToolWidget(QWidget *widget) = 0;
    // The controller through which data views file their tool-bar and menu actions; null when the window has
    // none. Called in the GUI thread; must not create the controller on demand.
    virtual HLMenuToolBarCtl *toolActions() = 0;
};

// A further window of a data view: 800 x 600, no title, an empty central widget "centralwidget", no tool bar.
class HLDataviewSecondaryWindowWidget final : public HLDataviewWindowWidget
{
    Q_OBJECT
public:
    explicit HLDataviewSecondaryWindowWidget(QWidget *parent = nullptr);
    ~HLDataviewSecondaryWindowWidget() override;

    QAction *addToolWidget(QWidget *widget) override;
    HLMenuToolBarCtl *toolActions() override { return nullptr; }
};

#endif // HLDATAVIEWWINDOWWIDGET_H
