/*
 * Passes the parent on; the window's operations are left to subclasses.
 */
#include "app/axwmainwindow.h"

AXWMainWindow::AXWMainWindow(QWidget *parent)
    : HLDataviewWindowWidget(parent)
{}

AXWMainWindow::~AXWMainWindow() = default;
