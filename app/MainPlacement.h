// The main window as the placement storage sees it.
#pragma once

#include "settings/Winplace.h"

class TFormMain;

// Holds only a reference to the form, which must outlive it; FormCreate and FormDestroy each build
// one as a local for a single load or save.
class MainWindowPlacement : public PlacementTarget {
public:
    explicit MainWindowPlacement(TFormMain &form) : form_(form) {}

    QString className() const override { return QStringLiteral("TFormMain"); }
    WindowPlacementRecord getPlacement() const override;
    void setPlacement(const WindowPlacementRecord &placement) override;
    bool isMainWindow() const override { return true; }
    // The splitter's first size; setting it keeps the two panes' total.
    int32_t treePaneWidth() const override;
    void setTreePaneWidth(int32_t width) override;
    bool thumbViewChecked() const override;
    void setThumbViewChecked(bool checked) override;

private:
    TFormMain &form_;
};
