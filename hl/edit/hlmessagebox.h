#ifndef HLMESSAGEBOX_H
#define HLMESSAGEBOX_H

#include <QMessageBox>
#include <QString>

class QLabel;
class QWidget;

// The one way to show a message: message boxes and message labels take their text as plain text, so that a name,
// a path or a database text in it shows as typed, never as markup ("Run <b>1</b>" stays as it is written).
// The box functions behave as QMessageBox's static ones (the same buttons, default button and answer). GUI thread.
class HLMessageBox
{
public:
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    static QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // A label for a message, showing its text as plain text.
    static QLabel *messageLabel(const QString &text, QWidget *parent = nullptr);
    // A tool tip that shows the text as written (a tool tip reads text that looks like markup as markup).
    static QString toolTip(const QString &text);

private:
    static QMessageBox::StandardButton show(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);
};

#endif // HLMESSAGEBOX_H
