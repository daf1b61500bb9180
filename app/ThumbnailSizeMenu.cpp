/*
 * Adds a submenu of three mutually exclusive items for thumbnail widths 80, 128 and 256. Each item
 * carries its width as data, which is how ItemFor finds it. The constructor points the thumbnail
 * view at the form's image list and shows the default width. Choosing an item applies the width
 * and then stores it in the options, while Apply on its own changes only what is shown.
 */
#include "app/ThumbnailSizeMenu.h"

#include "app/ImageList.h"
#include "app/MainSrc.h"
#include "base/MessageBox.h"
#include "settings/RegUnit.h"

#include <QActionGroup>
#include <exception>

namespace {
struct SizeItem {
    int width;
    const char *name;
    const char *text;
};
// Each entry holds the action's data, its object name and its label. The label is only marked for
// translation here and is translated when the menu is built.
const SizeItem kItems[] = {
    {80, "MenuThumbSize80", QT_TRANSLATE_NOOP("TThumbnailSizeMenu", "小 80×60(&S)")},
    {128, "MenuThumbSize128", QT_TRANSLATE_NOOP("TThumbnailSizeMenu", "中 128×96(&M)")},
    {256, "MenuThumbSize256", QT_TRANSLATE_NOOP("TThumbnailSizeMenu", "大 256×192(&L)")},
};
} // namespace

TThumbnailSizeMenu::TThumbnailSizeMenu(TFormMain &form, QMenu *viewMenu, QAction *before)
    : QMenu(tr("ｻﾑﾈｲﾙの大きさ(&Z)"), viewMenu), form_(form)
{
    setObjectName(QStringLiteral("MenuThumbSize"));
    // The group, owned by the menu, makes checking one item uncheck the others.
    auto *group = new QActionGroup(this);
    for (const SizeItem &item : kItems) {
        QAction *action = addAction(tr(item.text));
        action->setObjectName(QLatin1String(item.name));
        action->setCheckable(true);
        action->setData(item.width);
        group->addAction(action);
        const int width = item.width;
        connect(action, &QAction::triggered, this, [this, width] { choose(width); });
    }
    viewMenu->insertMenu(before, this);
    // Only a TThumbnailView icon view is given the image list.
    if (auto *view = qobject_cast<TThumbnailView *>(form_.ListViewAll->IconView()))
        view->ShowThumbnailsOf(form_.ImageListThumb);
    // The menu starts at TImageList::Width until Apply is called with another width.
    Apply(TImageList::Width);
}

void TThumbnailSizeMenu::Apply(int width)
{
    // A width not offered, such as one read from old options, falls back to TImageList::Width.
    if (!TImageList::IsOfferedWidth(width)) width = TImageList::Width;
    form_.ImageListThumb->SetLargeWidth(width);
    // The view's icon and grid sizes follow the new width right away.
    if (auto *view = qobject_cast<TThumbnailView *>(form_.ListViewAll->IconView())) view->ThumbnailWidthChanged();
    ItemFor(width)->setChecked(true);
}

// Read back from the image list, so it reflects the last Apply.
int TThumbnailSizeMenu::Width() const { return form_.ImageListThumb->LargeWidth(); }

QAction *TThumbnailSizeMenu::ItemFor(int width) const
{
    for (QAction *action : actions())
        if (action->data().toInt() == width) return action;
    return nullptr;
}

void TThumbnailSizeMenu::choose(int width)
{
    Apply(width);
    // The other options as stored now (another instance may have changed
    // them), with this one changed.
    try {
        // The options are reloaded first, so only ThumbSize changes. If loading or saving fails,
        // the error is shown but the new width stays applied.
        LoadOptions();
        Options.ThumbSize = width;
        SaveOptions();
    } catch (const std::exception &error) {
        ShowException(error);
    }
}
