#ifndef AXWTESTMODAL_H
#define AXWTESTMODAL_H

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Answers the next modal dialog with the given function once it is shown.
inline void whenModal(std::function<void(QDialog *)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            whenModal(answer);
            return;
        }
        answer(dialog);
    });
}

#endif // AXWTESTMODAL_H
