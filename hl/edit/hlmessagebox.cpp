/*
 * Shows messages with their text taken literally. The four public box functions differ only in the
 * icon they pass to show, which builds the box, adds the requested buttons, picks the default and
 * blocks until the user answers. Labels are switched to plain text instead, and tool tips are
 * converted to markup that displays the original characters.
 */
#include "hl/edit/hlmessagebox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

QMessageBox::StandardButton HLMessageBox::critical(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton HLMessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton HLMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton HLMessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    return show(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

QLabel *HLMessageBox::messageLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Set before the text, so that the label at no time reads it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString HLMessageBox::toolTip(const QString &text)
{
    // Empty text stays empty because Qt shows no tool tip for it, while the conversion would
    // return paragraph tags.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QMessageBox::StandardButton HLMessageBox::show(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                               const QString &text, QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    // As QMessageBox's static functions: the given default, else the first button that accepts.
    const auto *buttonBox = box.findChild<QDialogButtonBox *>();
    // Each standard button is one bit: for Ok | Cancel (0x400 | 0x400000) the shift reaches Ok
    // first, then Cancel.
    for (uint mask = QMessageBox::FirstButton; mask <= QMessageBox::LastButton; mask <<= 1) {
        const uint standard = uint(buttons) & mask;
        if (!standard)
            continue;
        QPushButton *button = box.addButton(QMessageBox::StandardButton(standard));
        // The first match stays the default; later buttons are still added.
        if (box.defaultButton())
            continue;
        // Yes has YesRole, not AcceptRole, so Yes | No without a given default sets none here and
        // leaves the choice to QMessageBox.
        if ((defaultButton == QMessageBox::NoButton && buttonBox &&
             buttonBox->buttonRole(button) == QDialogButtonBox::AcceptRole) ||
            (defaultButton != QMessageBox::NoButton && standard == uint(defaultButton)))
            box.setDefaultButton(button);
    }
    // A result of -1 is answered as Cancel, even when the caller asked for no Cancel button.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}
