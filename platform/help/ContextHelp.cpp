/*
 * Answers F1 and What's This clicks from properties set on windows and controls. A filter on the
 * application object picks out the help events and acts only where the control's window names a
 * help file. ShowContextHelp then finds the context number by climbing the parents and shows its
 * topic, or a message when there is none.
 */
#include "platform/help/Help.h"

#include "platform/help/HelpWindow.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWhatsThis>
#include <QWidget>

namespace platform {

namespace {

QString helpFileOf(const QWidget *control)
{
    return control->window()->property("helpFile").toString();
}

bool isHelpKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_F1 && (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier);
}

// Watches the whole application, so that windows need only declare their help.
class ContextHelpFilter : public QObject {
protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool asksForHelp = type == QEvent::EnterWhatsThisMode || type == QEvent::QueryWhatsThis
                                 || type == QEvent::WhatsThis
                                 || (type == QEvent::KeyPress && isHelpKey(static_cast<QKeyEvent *>(event)));
        auto *control = asksForHelp ? qobject_cast<QWidget *>(receiver) : nullptr;
        // False leaves the event to its usual handling, so windows without a help file keep Qt's
        // own behaviour.
        if (!control || helpFileOf(control).isEmpty())
            return false;
        switch (type) {
        case QEvent::EnterWhatsThisMode:
            if (!QWhatsThis::inWhatsThisMode())
                QWhatsThis::enterWhatsThisMode();
            break;
        case QEvent::WhatsThis:
            // Qt leaves the mode itself only for the texts it shows.
            QWhatsThis::leaveWhatsThisMode();
            ShowContextHelp(control);
            break;
        case QEvent::KeyPress:
            // The focused widget decides the topic; the receiver stands in when nothing has the
            // focus.
            ShowContextHelp(QApplication::focusWidget() ? QApplication::focusWidget() : control);
            break;
        // For QueryWhatsThis, accepting the event below is the whole answer: it tells Qt that this
        // control has help.
        default:
            break;
        }
        event->accept();
        return true;
    }
};

} // namespace

int HelpContextOf(const QWidget *control)
{
    for (const QWidget *widget = control; widget; widget = widget->parentWidget()) {
        // An unset property reads as 0, so 0 cannot serve as a context. A button without one
        // inside a group with 12 gets 12.
        const int context = widget->property("helpContext").toInt();
        if (context != 0)
            return context;
        // The window itself has been asked by now; stopping here keeps a dialog from taking the
        // context of its parent window.
        if (widget->isWindow())
            break;
    }
    return 0;
}

void ShowContextHelp(QWidget *control)
{
    const QString helpFile = helpFileOf(control);
    if (HelpDocumentPathOrReport(helpFile).isEmpty())
        return;
    const QString topic = HelpTopic(helpFile, HelpContextOf(control));
    if (topic.isEmpty()) {
        MessageBox(QStringLiteral("В справке нет раздела об этом месте окна."), QStringLiteral("Справка"),
                   Buttons::Ok);
        return;
    }
    ShowHelpPopup(topic, control->mapToGlobal(QPoint(0, 0)), control);
}

void InstallContextHelp()
{
    // The application object owns the filter, and the QPointer turns null when that deletes it, so
    // no dangling pointer blocks a later installation.
    static QPointer<ContextHelpFilter> filter;
    if (filter)
        return;
    filter = new ContextHelpFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace platform
