#pragma once
// A window that is built the first time the run needs it and then lives until the end: a log-on
// with nothing to remind of pays for no window but the start-up one. It is reached as a window
// pointer is (`Form3->Memo1`, `ShowModal(Form3)`), and every such use builds it when it is not
// there yet.
#include "platform/widgets/AccessibleNames.h"

#include <utility>

template <typename Window>
class BuiltOnFirstUse {
public:
    constexpr BuiltOnFirstUse() = default;
    BuiltOnFirstUse(const BuiltOnFirstUse &) = delete;
    BuiltOnFirstUse &operator=(const BuiltOnFirstUse &) = delete;

    Window *operator->() { return get(); }
    operator Window *() { return get(); }

    Window *get()
    {
        if (!m_window) {
            m_window = new Window;
            platform::NameControlsByHints(m_window);
        }
        return m_window;
    }

    // The window if the run has built it, else nullptr; never builds it.
    Window *ifBuilt() const { return m_window; }

    // At the end of the run; a window never built is left alone.
    void destroy() { delete std::exchange(m_window, nullptr); }

private:
    Window *m_window = nullptr;
};
