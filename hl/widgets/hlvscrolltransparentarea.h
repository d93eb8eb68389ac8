#ifndef HLVSCROLLTRANSPARENTAREA_H
#define HLVSCROLLTRANSPARENTAREA_H

#include <QScrollArea>

// A frameless, vertically scrolling area whose contents widget (named after the area + "WidgetContents")
// shows the background of the page behind it.
class HLVScrollTransparentArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit HLVScrollTransparentArea(QWidget *parent = nullptr);

public slots:
    void updateStyleSheet();
};

#endif // HLVSCROLLTRANSPARENTAREA_H
