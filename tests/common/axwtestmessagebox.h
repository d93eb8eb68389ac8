#ifndef AXWTESTMESSAGEBOX_H
#define AXWTESTMESSAGEBOX_H

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <functional>

// Answers the modal message boxes that appear while it lives, so that tests never block on them.
class MessageBoxAnswerer
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QWidget *parent;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format;
    };

    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : m_answer(answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    // Runs while the box is open, before it is answered; a box it closes is left as it answered.
    std::function<void(QMessageBox *)> onShown;
    QList<Box> boxes;

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_last)
            return;
        m_last = box;
        QAbstractButton *def = box->defaultButton();
        boxes.append({box->windowTitle(), box->text(), box->icon(), box->parentWidget(),
                      def ? box->standardButton(def) : QMessageBox::NoButton, box->standardButtons(),
                      box->textFormat()});
        if (onShown)
            onShown(box);
        // onShown may have answered itself.
        if (!box->isVisible())
            return;
        if (QAbstractButton *button = box->button(m_answer))
            button->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};

// Runs body each time a modal dialog of type T comes to the front while it lives (a dialog shown again after a
// message box counts again).
template <typename T> class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(T *)> body)
        : m_body(std::move(body))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                m_last = nullptr;
                return;
            }
            if (dialog == m_last)
                return;
            m_last = dialog;
            ++seen;
            m_body(dialog);
        });
        m_timer.start();
    }
    int seen = 0;

private:
    std::function<void(T *)> m_body;
    QTimer m_timer;
    QPointer<T> m_last;
};

#endif // AXWTESTMESSAGEBOX_H
