// The preview window as the placement storage sees it: its outer frame and
// show state, without the main window's extras. Full screen is not kept: the
// window reopens as it was before full screen.
#pragma once

#include "settings/Winplace.h"

class TPreForm;

class PreviewPlacement : public PlacementTarget {
public:
    explicit PreviewPlacement(TPreForm &form) : form_(form) {}

    QString className() const override { return QStringLiteral("TPreForm"); }
    WindowPlacementRecord getPlacement() const override;
    // Sets the outer frame and the maximised state without showing the
    // window: it is shown modally afterwards.
    void setPlacement(const WindowPlacementRecord &placement) override;
    bool isMainWindow() const override { return false; }
    int32_t treePaneWidth() const override { return 0; }
    void setTreePaneWidth(int32_t) override {}
    bool thumbViewChecked() const override { return false; }
    void setThumbViewChecked(bool) override {}

private:
    TPreForm &form_;
};

// Restores the window's placement and display mode as last left; the
// window is not shown.
void LoadPreviewWindow(TPreForm &form);
void SavePreviewWindow(TPreForm &form);
