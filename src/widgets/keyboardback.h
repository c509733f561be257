#pragma once
// After a modal message or file dialog, the window that had the keyboard gets it
// back, in the field that had it: letters typed right after the answer land there,
// not nowhere. Made before the dialog runs; gives the keyboard back when it goes.
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace widgets {

class KeyboardBack {
public:
    KeyboardBack()
        : m_focus(QApplication::focusWidget()),
          m_window(m_focus ? m_focus->window() : QApplication::activeWindow())
    {
    }
    ~KeyboardBack()
    {
        if (!m_window || !m_window->isVisible())
            return;
        m_window->activateWindow();
        if (m_focus && m_focus->isVisible() && m_focus->window() == m_window)
            m_focus->setFocus(Qt::OtherFocusReason);
    }
    KeyboardBack(const KeyboardBack &) = delete;
    KeyboardBack &operator=(const KeyboardBack &) = delete;

private:
    QPointer<QWidget> m_focus;
    QPointer<QWidget> m_window;
};

} // namespace widgets
