#ifndef HLCONFIGURABLELINEEDIT_H
#define HLCONFIGURABLELINEEDIT_H

#include <QWidget>

class HLLineEdit;
class QHBoxLayout;
class QToolButton;

// A value shown as text with a "..." button that opens the value's own dialog.
class HLConfigurableLineEdit : public QWidget
{
    Q_OBJECT
public:
    HLConfigurableLineEdit(QWidget *parent, bool editable);
    ~HLConfigurableLineEdit() override;

    HLLineEdit *textEdit() const { return m_text; }
    QToolButton *configButton() const { return m_button; }
    bool isReadOnly() const { return m_readOnly; }
    QString text() const;

    // Called by owners in the GUI thread; derived kinds may also disable their own parts.
    virtual void setReadOnly(bool readOnly);
    void setConfigurable(bool configurable);
    void setEditable(bool editable);
    void setConfigureOnClick(bool on) { m_configureOnClick = on; }
    void setConfigureOnDoubleClick(bool on) { m_configureOnDoubleClick = on; }
    // cursorToStart: show the beginning of a long text.
    void setText(const QString &text, bool cursorToStart);
    void setCursorPosition(int pos);
    void setButtonIcon(const QIcon &icon);
    void setTextFont(const QFont &font);
    void setTextVisible(bool visible);
    // 0: right after the text; 1: at the end of the row.
    void addWidget(QWidget *widget, int position);

signals:
    void textChanged(const QString &name);
    void textEditingFinished();

public slots:
    // Opens the value's dialog and applies its result; called from the button or a click into the text.
    virtual void configure() = 0;
    void uiStateUpdate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QHBoxLayout *m_layout;
    HLLineEdit *m_text;
    QToolButton *m_button;
    bool m_readOnly = false;
    bool m_editable;
    bool m_configureOnClick = false;
    bool m_configureOnDoubleClick = false;
    bool m_configurable = true;
};

#endif // HLCONFIGURABLELINEEDIT_H
