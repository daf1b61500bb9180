/*
 * Installs an event filter on the main window that turns dragged local files into an OpenRequest
 * through ResolveOpenPaths. A drag is accepted only when that request names a folder and the
 * window may change folder. An accepted drop is opened after a zero-time timer fires. The filter
 * is a child of the window, so it lives as long as the window does.
 */
#include "app/MainDrops.h"

#include "app/MainSrc.h"
#include "app/OpenPaths.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// What a drag carries, when it is something the window opens.
OpenRequest DroppedRequest(const QMimeData *data)
{
    QStringList paths;
    // Non-local URLs are skipped; ResolveOpenPaths decides what only those, or no paths, amount
    // to.
    if (data && data->hasUrls())
        for (const QUrl &url : data->urls())
            if (url.isLocalFile()) paths << url.toLocalFile();
    return ResolveOpenPaths(paths);
}

class DropOpener : public QObject {
public:
    explicit DropOpener(TFormMain &form) : QObject(&form), form_(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &form_) return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            // Both enter and move re-check, so acceptance follows CanChangeFolder while the drag
            // hovers.
            if (form_.CanChangeFolder() && !DroppedRequest(drag->mimeData()).folder.isEmpty()) drag->acceptProposedAction();
            else drag->ignore();
            // Returning true keeps the window's own drag handlers from also seeing the event.
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const OpenRequest request = DroppedRequest(drop->mimeData());
            if (!form_.CanChangeFolder() || request.folder.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // Listed once the drag has ended, not inside the drop's delivery.
            QTimer::singleShot(0, &form_, [this, request] { OpenInMainWindow(form_, request); });
            return true;
        }
        default: return false;
        }
    }

private:
    TFormMain &form_;
};

} // namespace

void AcceptDropsOn(TFormMain &form)
{
    form.setAcceptDrops(true);
    form.installEventFilter(new DropOpener(form));
}
