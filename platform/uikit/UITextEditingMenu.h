#pragma once

#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QMenu>

// Opens an embedded editor's standard right-click menu (undo, cut, copy, paste, select all) as a
// popup window of its own over the screen. Left to Qt, the menu is drawn inside the scene, a
// child of the editor's proxy, where the text field or text box that clips its editor cuts it.
// Used by the editors of UITextField and UITextView, on the main thread.
template <class QtEditor>
void UITextEditingShowContextMenu(QtEditor *editor, QContextMenuEvent *event)
{
    QMenu *menu = editor->createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt embeds a child popup as soon as it is made; the flag keeps it out when it is shown.
    menu->setWindowFlag(Qt::BypassGraphicsProxyWidget);
    if (QGraphicsProxyWidget *embedded = menu->graphicsProxyWidget()) {
        embedded->setWidget(nullptr);
        embedded->deleteLater();
    }
    menu->popup(event->globalPos());
    event->accept();
}
