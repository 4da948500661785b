#pragma once
// The toolkit's file dialog in the program's language: Qt's translation gives its buttons and
// headers in Russian, but its list writes sizes, dates and the kind of a folder as the system's
// locale has them ("4 Jan 2027", "KiB", "Folder"), and leaves its columns narrower than their
// headers and the kinds they hold. A dialog prepared here shows them in Russian, its columns as
// wide as their headers and its kinds and dates whole, and the list of names that completes a typed
// name closes with it.

class QFileDialog;

namespace widgets {

// Call once, when the dialog is made, before it first shows.
void prepareFileDialog(QFileDialog *dialog);

} // namespace widgets
