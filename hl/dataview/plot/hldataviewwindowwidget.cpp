/*
 * Sets up the windows that hold data-view pages. The base class only passes its arguments to
 * QMainWindow.
 */
#include "hl/dataview/plot/hldataviewwindowwidget.h"

HLDataviewWindowWidget::HLDataviewWindowWidget(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {}

HLDataviewWindowWidget::~HLDataviewWindowWidget() = default;

HLDataviewSecondaryWindowWidget::HLDataviewSecondaryWindowWidget(QWidget *parent) : HLDataviewWindowWidget(parent)
{
    setObjectName(QStringLiteral("HLDataviewSecondaryWindowWidget"));
    resize(800, 600);
    setWindowTitle(QString());
    // setCentralWidget makes the window the owner of central, which is deleted with it.
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    setCentralWidget(central);
}

HLDataviewSecondaryWindowWidget::~HLDataviewSecondaryWindowWidget() = default;

// The widget is left untouched, so it stays with the caller.
QAction *HLDataviewSecondaryWindowWidget::addToolWidget(QWidget *)
{
    return nullptr;
}
