#pragma once
// Help as the program asks for it: the contents of a help file, or the topic of one help
// context, from the program's own help document. A help file name ("morvella.hlp") stands for
// the document of the same stem ("morvella.html"), whatever the case of either, found in the
// first of the help folders that holds one.
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// The application's help file, as the entry names it.
void SetApplicationHelpFile(const QString &name);
QString ApplicationHelpFile();

// Where help documents are looked for, in this order; the program's entry names them.
void SetHelpFolders(const QStringList &folders);

// The path of the document that `helpFile` stands for; empty when there is none.
QString HelpDocumentPath(const QString &helpFile);

// The topic of `context` in the document of `helpFile`, as rich text; empty when the document
// or the topic is missing.
QString HelpTopic(const QString &helpFile, int context);

// Opens the document's contents in the help window; a missing document is reported.
void ShowHelpContents(const QString &helpFile);

// Context help, as a window declares it: the window's dynamic property "helpFile", and on the
// window and its controls the dynamic property "helpContext" (a number).

// The context of `control`: its own, else that of the nearest enclosing widget that has one,
// finally the window's; 0 when none of them has one.
int HelpContextOf(const QWidget *control);

// Shows the topic of `control`'s context as a pop-up at the control's top-left corner. A
// missing document or topic is reported.
void ShowContextHelp(QWidget *control);

// Makes context help work in every window that declares a help file: the title bar's "?"
// followed by a click, and F1 or Shift+F1 on the focused control. Installing twice is harmless.
void InstallContextHelp();

} // namespace platform
