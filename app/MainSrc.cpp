// The main window: controls, menus, start-up and shutdown, and the commands
// of the window itself (options, About, help, exit).
#include "app/MainSrc.h"

#include "app/AboutSrc.h"
#include "app/ListingNotice.h"
#include "app/MainPlacement.h"
#include "app/ThumbnailSizeMenu.h"
#include "picture/DCLibSrc.h"
#include "picture/DCSubSrc.h"
#include "base/AppInfo.h"
#include "widgets/FolderTreeViewEx.h"
#include "widgets/HelpService.h"
#include "widgets/HintStyle.h"
#include "base/Errors.h"
#include "disk/FileNameBytes.h"
#include "base/MessageBox.h"
#include "widgets/OuterFrame.h"
#include "registry/RegistryStore.h"
#include "settings/HelpTopics.h"
#include "settings/OptionSrc.h"
#include "settings/ListOrder.h"
#include "settings/RegUnit.h"
#include "settings/Winplace.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

TFormMain *FormMain = nullptr;

namespace {
// The outer frame at the first start (before a placement is stored): wide
// enough for the tree pane and every column of the list, the last one too.
const QRect kFirstStartFrame(2, 3, 760, 440);
constexpr int kPanel1FirstWidth = 145;
} // namespace

namespace {

// Runs a handler; a failure it does not handle ends it and is shown by the
// general error box.
template <typename Handler>
void RunGuarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

// Loads the options. A settings store that cannot be read or parsed is
// reported once; the run then goes on with default settings kept in memory,
// and that store is never written.
void LoadOptionsOrGoOnWithout()
{
    try {
        LoadOptions();
    } catch (const StoreUnreadableError &error) {
        reg::StoreSession::setMemoryOnly(true);
        ShowGeneralError(TFormMain::tr("設定ファイルを使えないため、既定の設定で続けます。設定は保存されません。\n") +
                         error.message());
        LoadOptions();
    }
}

} // namespace

// ------------------------------------------------------------ construction

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setWindowIcon(PictarnIcon());
    // Also the windows that have no owner: message boxes shown while no window
    // is active, the help window.
    QApplication::setWindowIcon(PictarnIcon());
    // The designed bounds are those of the outer frame, title bar included.
    PlaceOuterFrame(*this, kFirstStartFrame);
    ImageListThumb = new TImageList;
    createControls();
    createMenus();
}

TFormMain::~TFormMain()
{
    // The list's views read ImageListThumb until they are gone.
    delete Splitter1;
    delete ImageListThumb;
}

void TFormMain::createControls()
{
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);

    Panel1 = new QFrame(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setMinimumWidth(100);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    FolderTreeViewEx1 = new TFolderTreeViewEx(Panel1);
    panelLayout->addWidget(FolderTreeViewEx1);
    //: The folder tree's hint: a double-click lists the folder.
    SetHint(FolderTreeViewEx1, tr("ダブルクリックしてください"));

    // The right pane: the list, and under it the listing's notice.
    auto *listPane = new QWidget(Splitter1);
    listPane->setObjectName(QStringLiteral("ListPane"));
    listPane->setMinimumWidth(100);
    auto *listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    ListViewAll = new TListViewAll(*ImageListThumb, listPane);
    ListingNotice = new TListingNotice(listPane);
    listLayout->addWidget(ListViewAll, 1);
    listLayout->addWidget(ListingNotice);
    connect(ListingNotice, &TListingNotice::LeftOutRequested, this,
            [this] { RunGuarded([this] { ShowLeftOutFiles(); }); });
    // Sorting moves rows: not while a command walks them by position (a
    // listing adds each row where the order puts it).
    ListViewAll->SetSortGate([this] { return busyCount_ == listingDepth_; });
    // Double-click or Enter on a row: the preview command.
    connect(ListViewAll, &TListViewAll::OpenRequested, this, [this] {
        if (MenuPreview1->isEnabled()) RunGuarded([this] { MenuPreviewClick(); });
    });

    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(listPane);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kPanel1FirstWidth, kFirstStartFrame.width() - kPanel1FirstWidth - 3});
    SetHint(Splitter1->handle(1), tr("分割位置を変更できます"));
    setCentralWidget(Splitter1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1->setFixedHeight(19);
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(400);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setFixedWidth(50);
    for (QLabel *panel : {StatusPanel0, StatusPanel1}) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(panel);
    }
    // What the last run did ("12 件複写しました"), until the next run or listing.
    StatusNote = new QLabel(StatusBar1);
    StatusNote->setObjectName(QStringLiteral("StatusNote"));
    StatusBar1->addWidget(StatusNote, 1);
    setStatusBar(StatusBar1);

    connect(FolderTreeViewEx1, &TFolderTreeViewEx::Change, this, &TFormMain::FolderTreeViewEx1Change);
    connect(FolderTreeViewEx1, &TFolderTreeViewEx::DblClick, this,
            [this](const QString &folder) { RunGuarded([&] { FolderTreeViewEx1DblClick(folder); }); });
    connect(FolderTreeViewEx1, &TFolderTreeViewEx::KeyPress, this, &TFormMain::FolderTreeViewEx1KeyPress);
    connect(FolderTreeViewEx1, &TFolderTreeViewEx::KeyUp, this,
            [this](int key, Qt::KeyboardModifiers shift) { RunGuarded([&] { FolderTreeViewEx1KeyUp(key, shift); }); });
}

void TFormMain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    auto menu = [bar](const char *name, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    // An item of the menu bar: its shortcut acts wherever the focus is in the window.
    auto item = [this](QMenu *m, const char *name, const QString &caption, QKeySequence shortcut,
                       void (TFormMain::*handler)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        if (handler)
            connect(action, &QAction::triggered, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
        m->addAction(action);
        addAction(action);
        return action;
    };
    auto separator = [this](QMenu *m, const char *name) {
        QAction *action = m->addSeparator();
        action->setObjectName(QLatin1String(name));
        action->setParent(this);
        return action;
    };

    MenuFile = menu("MenuFile", tr("ﾌｧｲﾙ(&F)"));
    MenuConv = item(MenuFile, "MenuConv", tr("変換(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), &TFormMain::MenuConvClick);
    MenuSetup = item(MenuFile, "MenuSetup", tr("変換設定(&S)..."), QKeySequence(Qt::CTRL | Qt::Key_S),
                     &TFormMain::MenuSetupClick);
    MenuN1 = separator(MenuFile, "MenuN1");
    MenuExit = item(MenuFile, "MenuExit", tr("終了(&X)"), {}, &TFormMain::MenuExitClick);

    MenuEdit1 = menu("MenuEdit1", tr("編集(&E)"));
    MenuCopy1 = item(MenuEdit1, "MenuCopy1", tr("複写(&C)"), QKeySequence(Qt::CTRL | Qt::Key_V), &TFormMain::MenuCopyClick);
    MenuMove1 = item(MenuEdit1, "MenuMove1", tr("移動(&M)"), QKeySequence(Qt::CTRL | Qt::Key_X), &TFormMain::MenuMoveClick);
    MenuDelete1 = item(MenuEdit1, "MenuDelete1", tr("削除(&D)"), QKeySequence(Qt::Key_Delete), &TFormMain::MenuDeleteClick);

    MenuShow = menu("MenuShow", tr("表示(&V)"));
    MenuThumb = item(MenuShow, "MenuThumb", tr("ｻﾑﾈｲﾙ(&T)"), QKeySequence(Qt::CTRL | Qt::Key_T), &TFormMain::MenuThumbClick);
    MenuReport = item(MenuShow, "MenuReport", tr("詳細(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D), &TFormMain::MenuReportClick);
    MenuList = item(MenuShow, "MenuList", tr("ｻﾑﾈｲﾙ+詳細(&L)"), QKeySequence(Qt::CTRL | Qt::Key_D), &TFormMain::MenuListClick);
    MenuN4 = separator(MenuShow, "MenuN4");
    MenuThumbSize = new TThumbnailSizeMenu(*this, MenuShow, MenuN4);
    MenuPreview1 = item(MenuShow, "MenuPreview1", tr("ﾌﾟﾚﾋﾞｭｰ(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P),
                        &TFormMain::MenuPreviewClick);
    MenuDetail1 = item(MenuShow, "MenuDetail1", tr("詳細情報(&D)"), QKeySequence(Qt::CTRL | Qt::Key_L),
                       &TFormMain::MenuDetailClick);
    // The three views form one radio group; the view handlers set the marks.
    auto *views = new QActionGroup(this);
    views->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *view : {MenuThumb, MenuReport, MenuList}) {
        view->setCheckable(true);
        views->addAction(view);
    }
    // Of the two report views exactly one is offered; start-up chooses it.
    MenuList->setVisible(false);
    MenuList->setEnabled(false);

    MenuOthers = menu("MenuOthers", tr("その他(&O)"));
    MenuOption = item(MenuOthers, "MenuOption", tr("動作環境(&O)"), {}, &TFormMain::MenuOptionClick);

    MenuHelp = menu("MenuHelp", tr("ﾍﾙﾌﾟ(&H)"));
    mnHelpRun = item(MenuHelp, "mnHelpRun", tr("目次(&C)"), QKeySequence(Qt::Key_F1), &TFormMain::mnHelpRunClick);
    mnHelpHelp = item(MenuHelp, "mnHelpHelp", tr("ﾍﾙﾌﾟの使い方(&H)"), {}, &TFormMain::mnHelpHelpClick);
    N5 = separator(MenuHelp, "N5");
    MenuAbout = item(MenuHelp, "MenuAbout", tr("ﾊﾞｰｼﾞｮﾝ情報(&A)..."), {}, &TFormMain::MenuAboutClick);

    RefreshAction = new QAction(this);
    RefreshAction->setObjectName(QStringLiteral("RefreshAction"));
    RefreshAction->setShortcut(QKeySequence(Qt::Key_F5));
    RefreshAction->setShortcutContext(Qt::WindowShortcut);
    connect(RefreshAction, &QAction::triggered, this, [this] { RunGuarded([this] { RefreshClick(); }); });
    addAction(RefreshAction);

    StopListingAction = new QAction(this);
    StopListingAction->setObjectName(QStringLiteral("StopListingAction"));
    StopListingAction->setShortcut(QKeySequence(Qt::Key_Escape));
    StopListingAction->setShortcutContext(Qt::WindowShortcut);
    StopListingAction->setEnabled(false); // Esc means nothing else here
    connect(StopListingAction, &QAction::triggered, this, &TFormMain::StopListing);
    addAction(StopListingAction);

    // The list's pop-up menu: no shortcuts.
    PopupMenuSingle = new QMenu(this);
    PopupMenuSingle->setObjectName(QStringLiteral("PopupMenuSingle"));
    auto popupItem = [this](const char *name, const QString &caption, void (TFormMain::*handler)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
        PopupMenuSingle->addAction(action);
        return action;
    };
    MenuPreview = popupItem("MenuPreview", tr("ﾌﾟﾚﾋﾞｭｰ(&P)"), &TFormMain::MenuPreviewClick);
    MenuDetail = popupItem("MenuDetail", tr("撮影情報(&D)"), &TFormMain::MenuDetailClick);
    N3 = separator(PopupMenuSingle, "N3");
    MenuConvS = popupItem("MenuConvS", tr("変換(&C)..."), &TFormMain::MenuConvClick);
    N2 = separator(PopupMenuSingle, "N2");
    MenuCopyS = popupItem("MenuCopyS", tr("複写(&C)..."), &TFormMain::MenuCopyClick);
    MenuMoveS = popupItem("MenuMoveS", tr("移動(&M)..."), &TFormMain::MenuMoveClick);
    MenuDeleteS = popupItem("MenuDeleteS", tr("削除(&D)"), &TFormMain::MenuDeleteClick);
    ListViewAll->SetPopupMenu(PopupMenuSingle);
}

int TFormMain::Panel1Width() const
{
    const QList<int> sizes = Splitter1->sizes();
    return sizes.isEmpty() ? Panel1->width() : sizes.first();
}

void TFormMain::SetPanel1Width(int width)
{
    QList<int> sizes = Splitter1->sizes();
    const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : width + 100;
    Splitter1->setSizes({width, qMax(total - width, 0)});
}

// ------------------------------------------------------------ start-up, shutdown

void TFormMain::FormCreate()
{
    try {
        SetApplicationHelpFile(DefaultHelpFilePath());
        LoadOptionsOrGoOnWithout();
        MenuThumbSize->Apply(Options.ThumbSize);
        const bool thumb = Options.Thumb != 0;
        ListViewAll->SetSmallImages(thumb);
        MenuReport->setVisible(!thumb);
        MenuReport->setEnabled(!thumb);
        MenuList->setVisible(thumb);
        MenuList->setEnabled(thumb);
        LoadConvProfiles();
        MainWindowPlacement placement(*this);
        LoadWindowPlacement(placement);
        const StoredListOrder order = LoadListOrder();
        ListViewAll->SetOrder({order.column, order.descending ? Qt::DescendingOrder : Qt::AscendingOrder});
        if (MenuThumb->isChecked())
            MenuThumbClick();
        else if (thumb)
            MenuListClick();
        else
            MenuReportClick();
        SetStatusText(QStringLiteral("Ready"));

        DriverInfo = DCDriverInfo{};
        const uint16_t version = DC_INTERFACE_VERSION;
        ShowLibraryStatus("DCOpenDriver", DCOpenDriver(&version, &DriverInfo));
        CameraInfo = DCCameraInfo{};
        CameraInfo.Driver = &DriverInfo;
        ShowLibraryStatus("DCOpenCamera", DCOpenCamera(&CameraInfo));
        SetStatusText(QStringLiteral("Ready"));

        SelectedFolder = CurrentFolderPath();
        ListedFolder = SelectedFolder;
        FolderTreeViewEx1->SelectPath(ListedFolder);
        DirectoryInChange(this);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

void TFormMain::FormDestroy()
{
    try {
        ShowLibraryStatus("DCCloseCamera", DCCloseCamera(&CameraInfo));
        ShowLibraryStatus("DCCloseDriver", DCCloseDriver(&DriverInfo));
        MainWindowPlacement placement(*this);
        SaveWindowPlacement(placement);
        const PictureOrder &order = ListViewAll->Model()->Order();
        SaveListOrder({order.column, order.direction == Qt::DescendingOrder});
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TFormMain::FormShow()
{
    FolderTreeViewEx1->setFocus();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // A running listing or command still uses the window (it runs below this
    // call, in its pending input): it is stopped, and the window closes when
    // the last busy guard ends.
    if (IsBusy() && !closePending_ && runStop_) {
        const int answer = MessageDlg(tr("処理を中止して終了しますか？"), MsgType::Confirmation, mbYesNo);
        if (answer != mrYes) {
            event->ignore();
            return;
        }
        // The run checks its stop at each picture; a copy, as the run
        // clears its registration when it ends.
        if (const std::function<void()> stop = runStop_) stop();
    }
    if (IsBusy()) {
        closePending_ = true;
        listingStop_ = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    emit Closed();
}

// ------------------------------------------------------------ busy guard

TFormMain::BusyGuard::BusyGuard(TFormMain &form) : form_(form)
{
    if (++form_.busyCount_ == 1) form_.updateBusyActions();
}

TFormMain::BusyGuard::~BusyGuard()
{
    if (--form_.busyCount_ == 0) {
        form_.updateBusyActions();
        if (form_.closePending_) {
            form_.closePending_ = false;
            QTimer::singleShot(0, &form_, &QWidget::close);
        }
    }
}

void TFormMain::updateBusyActions()
{
    const bool idle = !IsBusy();
    for (QAction *action : {MenuConv, MenuCopy1, MenuMove1, MenuDelete1, MenuPreview1, MenuDetail1, MenuPreview,
                            MenuDetail, MenuConvS, MenuCopyS, MenuMoveS, MenuDeleteS})
        action->setEnabled(idle);
}

// ------------------------------------------------------------ status line

void TFormMain::SetStatusText(const QString &text)
{
    StatusPanel0->setText(text);
}

QString TFormMain::StatusText() const
{
    return StatusPanel0->text();
}

void TFormMain::SetStatusNote(const QString &note)
{
    StatusNote->setText(note);
}

// ------------------------------------------------------------ commands

void TFormMain::MenuExitClick()
{
    close();
}

void TFormMain::MenuOptionClick()
{
    LoadOptions();
    if (OptionDlg->ShowModal() != mrCancel) SaveOptions();
}

void TFormMain::MenuAboutClick()
{
    AboutBox->exec();
}

void TFormMain::mnHelpRunClick()
{
    HelpContext(kHelpContents);
}

void TFormMain::mnHelpHelpClick()
{
    HelpOnHelp();
}
